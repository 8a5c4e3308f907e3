// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "modGDI.h"

#include "PngFile.h"

namespace entiform {

namespace {

// The keyed copy: key colour to transparent black, everything else opaque.
QImage keyedCopy(const QImage& picture, QRgb colorKey)
{
    QImage target = picture.convertToFormat(QImage::Format_ARGB32);
    if (target.isNull())
        return target;
    const QRgb key = colorKey & RGB_MASK;
    for (int y = 0; y < target.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            const QRgb rgb = line[x] & RGB_MASK;
            line[x] = rgb == key ? 0 : (rgb | ~RGB_MASK);
        }
    }
    return target;
}

} // namespace

std::int32_t SavePictureAsPng(
    const QImage& picture, QRgb colorKey, const QString& fileName, QString* errorText)
{
    return writeConvertedPng(
        picture, [colorKey](const QImage& p) { return keyedCopy(p, colorKey); }, fileName,
        errorText);
}

} // namespace entiform
