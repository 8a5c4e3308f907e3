// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextPicturePng.h"

#include "PngFile.h"

#include <algorithm>

namespace entiform {

namespace {

// The share of the text colour in a blend of it with the key, 0 to 255, from the pixel's offset
// from the key along the line towards the text colour.
int coverage(QRgb pixel, QRgb key, QRgb text)
{
    const int dr = qRed(text) - qRed(key);
    const int dg = qGreen(text) - qGreen(key);
    const int db = qBlue(text) - qBlue(key);
    const int length = dr * dr + dg * dg + db * db;
    if (length == 0)
        return 255;
    const int along = (qRed(pixel) - qRed(key)) * dr + (qGreen(pixel) - qGreen(key)) * dg
        + (qBlue(pixel) - qBlue(key)) * db;
    return std::clamp((along * 255 + length / 2) / length, 0, 255);
}

} // namespace

QImage glyphCoverage(const QImage& picture, QRgb colorKey, QRgb textColor)
{
    QImage target = picture.convertToFormat(QImage::Format_ARGB32);
    if (target.isNull())
        return target;
    const QRgb key = colorKey & RGB_MASK;
    const QRgb text = textColor & RGB_MASK;
    for (int y = 0; y < target.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            const QRgb rgb = line[x] & RGB_MASK;
            const int alpha = rgb == key ? 0 : coverage(rgb, key, text);
            line[x] = alpha == 0 ? 0 : (text | (QRgb(alpha) << 24));
        }
    }
    return target;
}

std::int32_t saveTextPictureAsPng(const QImage& picture, QRgb colorKey, QRgb textColor,
    const QString& fileName, QString* errorText)
{
    return writeConvertedPng(
        picture,
        [colorKey, textColor](const QImage& p) { return glyphCoverage(p, colorKey, textColor); },
        fileName, errorText);
}

} // namespace entiform
