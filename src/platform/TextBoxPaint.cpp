// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextBox.h"

#include "EmojiText.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace entiform {

namespace {

// Rejects control characters (below U+0020, U+007F to U+009F) and lone surrogates. The drawing
// code still gives such a character its cells, so it leaves a gap and the text after it stays in
// its column.
bool isDrawable(char32_t c)
{
    return c >= 0x20 && !(c >= 0x7F && c < 0xA0) && !QChar::isSurrogate(c);
}

} // namespace

bool TextBox::event(QEvent* e)
{
    // The base class handles the event first, so the focus rectangle lands on top of the frame it
    // has just painted. This painter works on the widget itself, while paintEvent paints the
    // viewport inside the frame.
    const bool handled = QAbstractScrollArea::event(e);
    if (e->type() == QEvent::Paint && hasFocus() && frameWidth() > 0) {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Active, QPalette::Highlight));
        // An outline drawn with a one pixel pen reaches one pixel past the rectangle's width and
        // height, hence the -1.
        p.drawRect(frameRect().adjusted(0, 0, -1, -1));
    }
    return handled;
}

void TextBox::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    p.setFont(font());
    const qsizetype top = firstVisibleRow();
    // Only rows touched by the dirty rectangle are painted, counted from the top visible row. With
    // a line height of 16, a rectangle from y 20 to 50 gives rows 1 to 3; bottom() is inclusive,
    // so it needs no correction.
    const int first = std::max(0, e->rect().top() / m_lineHeight);
    const int last = e->rect().bottom() / m_lineHeight;
    for (int i = first; i <= last && top + i < m_layout.rowCount(); ++i)
        paintRow(p, m_layout.row(top + i), i * m_lineHeight);
    // Drawn after the rows, otherwise the text and the selection band would cover it.
    if (hasFocus())
        p.fillRect(caretRect(m_caret), palette().color(QPalette::Text));
}

void TextBox::paintRow(QPainter& p, const TextBoxLayout::Row& r, int y) const
{
    const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
        : isActiveWindow()                          ? QPalette::Active
                                                    : QPalette::Inactive;
    p.setPen(palette().color(group, QPalette::Text));
    drawRowText(p, r, y);

    const qsizetype selStart = SelStart();
    const qsizetype selEnd = selStart + SelLength();
    if (selStart == selEnd)
        return;
    const qsizetype from = std::max(selStart, r.start);
    const qsizetype to = std::min(selEnd, r.end);
    // True when the selection takes in the line's terminator, which has no character to highlight.
    // For a row 0..5 and a selection 5..6, from and to are both 5, yet a band one cell wide is
    // drawn after the text. The last line has no terminator, so it is excluded.
    const bool breakSelected
        = r.lastOfLine && r.line + 1 < m_layout.lineCount() && selStart <= r.end && selEnd > r.end;
    if (from >= to && !breakSelected)
        return;
    const double left = xOfCell(m_layout.cellOfPosition(from < to ? from : r.end, from >= to));
    // The end is asked for with atRowEnd, because a position where the line wraps otherwise counts
    // as cell 0 of the next row and the band would lose its width.
    double right = from < to ? xOfCell(m_layout.cellOfPosition(to, true)) : left;
    if (breakSelected)
        right += m_cellWidth;
    const QRectF band(left, y, right - left, m_lineHeight);
    p.fillRect(band, palette().color(group, QPalette::Highlight));
    p.save();
    // The whole row is drawn a second time in the highlight colour and clipped to the band, so the
    // glyphs stay exactly where the first pass put them.
    p.setClipRect(band);
    p.setPen(palette().color(group, QPalette::HighlightedText));
    drawRowText(p, r, y);
    p.restore();
}

void TextBox::drawRowText(QPainter& p, const TextBoxLayout::Row& r, int y) const
{
    const QStringView units = QStringView(m_layout.text()).mid(r.start, r.end - r.start);
    const int baseline = y + m_ascent;
    // A single drawText call leaves the spacing to the font, so it is used only with
    // m_uniformAscii set and every unit below 0x80. Other rows have each character placed at its
    // own cell.
    const bool ascii = m_uniformAscii
        && std::all_of(units.begin(), units.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QString row = units.toString();
        for (QChar& c : row)
            if (!isDrawable(c.unicode()))
                c = u' ';
        p.drawText(QPointF(xOfCell(0), baseline), row);
        return;
    }
    int cell = 0;
    for (qsizetype i = 0; i < units.size();) {
        qsizetype count = 1;
        const int cells = TextBoxLayout::characterCells(units, i, &count);
        int pointUnits = 1;
        const char32_t c = TextBoxLayout::codePointAt(units, i, &pointUnits);
        // More units than the first code point has means a sequence. A lone surrogate pair has 2
        // of both and takes the plain branch below.
        if (count > pointUnits) {
            // An emoji sequence, shaped whole in the emoji font.
            p.save();
            QFont emoji = p.font();
            const QString family = emojiFontFamily();
            if (!family.isEmpty())
                emoji.setFamilies({ family });
            emoji.setStyleStrategy(QFont::PreferDefault);
            p.setFont(emoji);
            p.drawText(QPointF(xOfCell(cell), baseline), units.mid(i, count).toString());
            p.restore();
        } else if (isDrawable(c)) {
            p.drawText(QPointF(xOfCell(cell), baseline), QString::fromUcs4(&c, 1));
        }
        // Cells and units advance separately: a wide character such as U+3042 is one unit but two
        // cells.
        cell += cells;
        i += count;
    }
}

} // namespace entiform
