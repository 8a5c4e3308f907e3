// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "RenderTextPicture.h"

#include "TextPictureLines.h"

#include <QPainter>
#include <algorithm>

namespace entiform {

// Turns text into a picture in two passes over the same lines: the first measures them to fix the
// size, the second draws them at their baselines. The size is capped before the image is made, and
// textPictureFits measures against the same limits to tell whether anything would be cut. A text
// colour equal to the background moves by one in blue: 240 becomes 239, while 0 becomes 1 because
// it cannot go lower.
QRgb textPictureForeground(QRgb foreground, QRgb background)
{
    if ((foreground & RGB_MASK) != (background & RGB_MASK))
        return foreground;
    const int blue = qBlue(foreground);
    return qRgb(qRed(foreground), qGreen(foreground), blue > 0 ? blue - 1 : 1);
}

QImage renderTextPicture(const QString& text, const QFont& font, QRgb background, QRgb foreground)
{
    const QFontMetrics metrics = pictureFontMetrics(font);
    // At least 1, since the row count below divides by it.
    const int lineSpacing = std::max(1, metrics.lineSpacing());

    const QVector<QStringView> lines = splitTextLines(text);
    const qint64 fullHeight = qint64(lines.size()) * lineSpacing;
    const int height = static_cast<int>(std::min<qint64>(fullHeight, kMaxPictureSide));
    // One row more than fits whole, so that a row cut by the bottom edge is still drawn: at
    // spacing 20, 32767 / 20 + 1 allows 1639 rows.
    const qsizetype shownLines = std::min<qsizetype>(lines.size(), height / lineSpacing + 1);

    int widest = 1;
    for (qsizetype i = 0; i < shownLines; ++i) {
        const int advance = pictureLineWidth(measuredLinePart(lines[i]), font, metrics);
        widest = std::max(widest, std::min(advance, kMaxPictureSide));
    }
    const int width = widest;
    // The area limit takes from the height, not the width: 32767 pixels wide leaves 33554432 /
    // 32767 = 1024 pixels of height.
    const int cappedHeight = static_cast<int>(
        std::min<qint64>(height, std::max<qint64>(1, kMaxPicturePixels / width)));

    QImage picture(width, cappedHeight, kTextPictureFormat);
    if (picture.isNull())
        return picture;
    picture.fill(QColor::fromRgb(background));

    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(textPictureForeground(foreground, background)));
    for (qsizetype i = 0; i < shownLines && i * lineSpacing < cappedHeight; ++i) {
        const QStringView line = measuredLinePart(lines[i]);
        if (!line.isEmpty())
            drawPictureLine(painter, line, static_cast<int>(i) * lineSpacing + metrics.ascent());
    }
    painter.end();
    return picture;
}

bool textPictureFits(const QString& text, const QFont& font)
{
    const QFontMetrics metrics = pictureFontMetrics(font);
    const qint64 lineSpacing = std::max(1, metrics.lineSpacing());
    const QVector<QStringView> lines = splitTextLines(text);
    const qint64 height = qint64(lines.size()) * lineSpacing;
    if (height > kMaxPictureSide)
        return false;
    qint64 widest = 1;
    for (const QStringView line : lines) {
        if (line.size() > kMaxLineUnits)
            return false;
        widest = std::max<qint64>(widest, pictureLineWidth(line, font, metrics));
        if (widest > kMaxPictureSide)
            return false;
    }
    return widest * height <= kMaxPicturePixels;
}

} // namespace entiform
