// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextPictureLines.h"

#include "EmojiText.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace entiform {

// Splits a text into lines, then measures and draws them one at a time. Measuring and drawing
// choose their path by the same test, plain text through the font and lines with emoji ranges
// through a QTextLayout, so the measured width matches what is drawn. The returned views point
// into the caller's text, which must outlive them. The rest after the last break is also a line:
// "a" with a break gives "a" and an empty line, and an empty text gives one empty line.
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
    // The pair's second half would lie past the cut, so the part ends at 131067 units instead of
    // 131068.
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

namespace {

// One unwrapped line laid out with its emoji sequences in the emoji font.
void layOutLine(QTextLayout& layout, const QList<QTextLayout::FormatRange>& emoji)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(emoji);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

} // namespace

int pictureLineWidth(QStringView line, const QFont& font, const QFontMetrics& metrics)
{
    const QString text = line.toString();
    const QList<QTextLayout::FormatRange> emoji = emojiFormatRanges(text);
    if (emoji.isEmpty())
        return metrics.horizontalAdvance(text);
    const QImage probe(1, 1, kTextPictureFormat);
    QTextLayout layout(text, font, &probe);
    layOutLine(layout, emoji);
    // Rounded up so that a partly covered last pixel still fits: 10.2 gives 11.
    return int(std::ceil(layout.lineAt(0).naturalTextWidth()));
}

void drawPictureLine(QPainter& painter, QStringView line, int baseline)
{
    const QString text = line.toString();
    const QList<QTextLayout::FormatRange> emoji = emojiFormatRanges(text);
    if (emoji.isEmpty()) {
        painter.drawText(0, baseline, text);
        return;
    }
    QTextLayout layout(text, painter.font(), painter.device());
    layOutLine(layout, emoji);
    // The layout draws from the line's top, unlike drawText: baseline 20 with ascent 15 starts at
    // 5.
    layout.draw(&painter, QPointF(0, baseline - layout.lineAt(0).ascent()));
}

} // namespace entiform
