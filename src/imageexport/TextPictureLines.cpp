// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextPictureLines.h"

#include <QImage>

namespace entiform {

QVector<QStringView> splitTextLines(QStringView text)
{
    QVector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.sliced(start));
    return lines;
}

QStringView measuredLinePart(QStringView line)
{
    if (line.size() <= kMaxLineUnits)
        return line;
    qsizetype end = kMaxLineUnits;
    if (line[end - 1].isHighSurrogate())
        --end;
    return line.first(end);
}

QFontMetrics pictureFontMetrics(const QFont& font)
{
    // An image of the same kind as the target, so that both use the same resolution.
    const QImage probe(1, 1, kTextPictureFormat);
    return QFontMetrics(font, &probe);
}

} // namespace entiform
