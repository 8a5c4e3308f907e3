// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextBoxLayout.h"

#include "EmojiText.h"

#include <algorithm>
#include <cmath>

namespace entiform {

namespace {

// Splits a text into lines and wraps them into rows on a grid of cells, then converts between text
// positions, rows and cells. setText() records where lines start and which hold units from 0x1100
// up, the complex ones; buildRows() then fills the row table and stores the breaks of the complex
// lines. Rows of other lines follow from arithmetic, one unit to a cell, so they need no stored
// breaks. The lookups search these sorted tables, which therefore have to be rebuilt whenever the
// text or the column count changes. snap() keeps positions off the inside of a CR LF pair, a
// surrogate pair or an emoji sequence.
constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';
// Below this unit a character is one cell and never half of a surrogate pair.
constexpr char16_t kFirstComplexUnit = 0x1100;

} // namespace

// Even an empty text has one line and one row, so the tables are filled from the start and lookups
// such as rowCount() can rely on a last entry.
TextBoxLayout::TextBoxLayout() { setText(QString()); }

void TextBoxLayout::setText(const QString& text)
{
    m_text = text;
    m_lineStarts.clear();
    m_complexLines.clear();
    m_lineStarts.push_back(0);

    const char16_t* units = QStringView(m_text).utf16();
    const qsizetype size = m_text.size();
    // The highest unit of the current line decides whether it is complex. Both halves of a
    // surrogate pair lie above the limit, so a line with a character beyond 16 bits is always
    // included.
    char16_t highest = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (c == kLf) {
            // The next line's start is not yet added, so the size minus one is the number of the
            // line just ended. Lines are added in ascending order, as the binary search in
            // isComplexLine() needs.
            if (highest >= kFirstComplexUnit)
                m_complexLines.push_back(qsizetype(m_lineStarts.size()) - 1);
            m_lineStarts.push_back(i + 1);
            highest = 0;
        } else if (c > highest) {
            highest = c;
        }
    }
    // The last line has no LF to close it, so it is tested after the loop.
    if (highest >= kFirstComplexUnit)
        m_complexLines.push_back(qsizetype(m_lineStarts.size()) - 1);
    buildRows();
}

const QString& TextBoxLayout::text() const { return m_text; }

void TextBoxLayout::setColumns(int columns)
{
    // Wrapping divides by the column count, so it must never be 0.
    columns = std::max(columns, 1);
    if (columns == m_columns)
        return;
    m_columns = columns;
    buildRows();
}

int TextBoxLayout::columns() const { return m_columns; }

qsizetype TextBoxLayout::lineCount() const { return qsizetype(m_lineStarts.size()); }

qsizetype TextBoxLayout::lineStart(qsizetype line) const { return m_lineStarts[std::size_t(line)]; }

// The end leaves out the line break: in "ab\r\ncd" the first line ends at 2 and the second starts
// at 4. A CR with no LF after it stays part of its line.
qsizetype TextBoxLayout::lineEnd(qsizetype line) const
{
    if (line + 1 >= lineCount())
        return m_text.size();
    const qsizetype lf = m_lineStarts[std::size_t(line + 1)] - 1;
    // In an empty line the unit before the LF belongs to the previous line, or does not exist at
    // the start of the text, so it is not read.
    if (lf > lineStart(line) && m_text.at(lf - 1) == kCr)
        return lf - 1;
    return lf;
}

qsizetype TextBoxLayout::lineOfPosition(qsizetype pos) const
{
    const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), pos);
    return std::max<qsizetype>(0, it - m_lineStarts.begin() - 1);
}

qsizetype TextBoxLayout::rowsOfLine(qsizetype line) const
{
    // The table has one entry more than there are lines, so the entry after the last line exists
    // too.
    return m_rowPrefix[std::size_t(line + 1)] - m_rowPrefix[std::size_t(line)];
}

qsizetype TextBoxLayout::firstRowOfLine(qsizetype line) const
{
    return m_rowPrefix[std::size_t(line)];
}

qsizetype TextBoxLayout::rowCount() const { return m_rowPrefix.back(); }

TextBoxLayout::Row TextBoxLayout::row(qsizetype row) const
{
    row = std::clamp<qsizetype>(row, 0, rowCount() - 1);
    const auto it = std::upper_bound(m_rowPrefix.begin(), m_rowPrefix.end() - 1, row);
    Row r;
    r.line = it - m_rowPrefix.begin() - 1;
    const qsizetype k = row - firstRowOfLine(r.line);
    const qsizetype start = lineStart(r.line);
    const qsizetype end = lineEnd(r.line);
    r.lastOfLine = k + 1 == rowsOfLine(r.line);
    qsizetype index = 0;
    if (isComplexLine(r.line, &index)) {
        const std::vector<qsizetype>& breaks = m_complexBreaks[std::size_t(index)];
        r.start = start + breaks[std::size_t(k)];
        r.end = r.lastOfLine ? end : start + breaks[std::size_t(k + 1)];
    } else {
        // A line of 25 units in 10 columns has rows 0 to 10, 10 to 20 and 20 to 25, each end being
        // exclusive.
        r.start = start + k * m_columns;
        r.end = std::min(r.start + m_columns, end);
    }
    return r;
}

qsizetype TextBoxLayout::rowOfPosition(qsizetype pos, bool atRowEnd) const
{
    pos = snap(pos);
    const qsizetype line = lineOfPosition(pos);
    // A position inside the line break counts as the end of the line.
    const qsizetype offset = std::min(pos, lineEnd(line)) - lineStart(line);
    qsizetype k = 0;
    bool onBreak = false;
    qsizetype index = 0;
    if (isComplexLine(line, &index)) {
        const std::vector<qsizetype>& breaks = m_complexBreaks[std::size_t(index)];
        k = std::upper_bound(breaks.begin(), breaks.end(), offset) - breaks.begin() - 1;
        onBreak = breaks[std::size_t(k)] == offset;
    } else {
        // A line that exactly fills its rows would otherwise give one too many: 20 units in 10
        // columns have two rows, but offset 20 divides to 2, so it is held on row 1.
        k = std::min(offset / m_columns, rowsOfLine(line) - 1);
        onBreak = k * m_columns == offset;
    }
    // At offset 10 of 10 columns the result is row 1, or row 0 when atRowEnd is set. The first row
    // of a line has no wrapped row before it to step back to.
    if (atRowEnd && onBreak && k > 0)
        --k;
    return firstRowOfLine(line) + k;
}

int TextBoxLayout::cellOfPosition(qsizetype pos, bool atRowEnd) const
{
    const Row r = row(rowOfPosition(pos, atRowEnd));
    const qsizetype end = std::clamp(snap(pos), r.start, r.end);
    qsizetype index = 0;
    if (!isComplexLine(r.line, &index))
        return int(end - r.start);
    int cells = 0;
    for (qsizetype p = r.start; p < end;) {
        qsizetype units = 1;
        cells += characterCells(m_text, p, &units);
        p += units;
    }
    return cells;
}

qsizetype TextBoxLayout::positionAt(qsizetype row, double cell) const
{
    const Row r = this->row(row);
    qsizetype index = 0;
    if (!isComplexLine(r.line, &index)) {
        if (!(cell > 0))
            return r.start;
        if (cell >= double(r.end - r.start))
            return r.end;
        return r.start + qsizetype(std::floor(cell + 0.5));
    }
    double cells = 0;
    for (qsizetype p = r.start; p < r.end;) {
        qsizetype units = 1;
        const int width = characterCells(m_text, p, &units);
        // The middle of the character decides: for one two cells wide at cell 4, 4.9 falls before
        // it and 5.0 after it.
        if (cell < cells + width / 2.0)
            return p;
        cells += width;
        p += units;
    }
    return r.end;
}

// Unlike positionAt(), this finds the character that covers the cell, without rounding to the
// nearest boundary, and gives -1 outside the rows and past the end of a row.
qsizetype TextBoxLayout::characterAt(qsizetype row, double cell) const
{
    if (row < 0 || row >= rowCount() || !(cell >= 0))
        return -1;
    const Row r = this->row(row);
    qsizetype index = 0;
    if (!isComplexLine(r.line, &index))
        return cell < double(r.end - r.start) ? r.start + qsizetype(std::floor(cell)) : -1;
    double cells = 0;
    for (qsizetype p = r.start; p < r.end;) {
        qsizetype units = 1;
        cells += characterCells(m_text, p, &units);
        if (cell < cells)
            return p;
        p += units;
    }
    return -1;
}

qsizetype TextBoxLayout::snap(qsizetype pos) const
{
    pos = std::clamp<qsizetype>(pos, 0, m_text.size());
    if (pos > 0 && pos < m_text.size()) {
        const QChar before = m_text.at(pos - 1);
        const QChar after = m_text.at(pos);
        if ((before == kCr && after == kLf) || (before.isHighSurrogate() && after.isLowSurrogate()))
            pos = pos - 1;
    }
    // Inside an emoji sequence: back to its start, found from the start of the row.
    const qsizetype line = lineOfPosition(pos);
    qsizetype index = 0;
    if (pos == 0 || pos >= lineEnd(line) || !isComplexLine(line, &index))
        return pos;
    const std::vector<qsizetype>& breaks = m_complexBreaks[std::size_t(index)];
    const qsizetype offset = pos - lineStart(line);
    const auto k = std::upper_bound(breaks.begin(), breaks.end(), offset) - breaks.begin() - 1;
    // Row breaks always lie between whole characters, so walking from the row's start meets the
    // same boundaries as buildRows() did, without reading a long line from its beginning.
    for (qsizetype p = lineStart(line) + breaks[std::size_t(k)]; p < pos;) {
        qsizetype units = 1;
        characterCells(m_text, p, &units);
        // The character starts before pos and ends after it, so pos is inside and moves back to
        // its start.
        if (p + units > pos)
            return p;
        p += units;
    }
    return pos;
}

qsizetype TextBoxLayout::nextPosition(qsizetype pos) const
{
    pos = snap(pos);
    if (pos >= m_text.size())
        return m_text.size();
    // A CR LF pair is passed in one step, because the place between the two is not a valid caret
    // position.
    if (m_text.at(pos) == kCr && pos + 1 < m_text.size() && m_text.at(pos + 1) == kLf)
        return pos + 2;
    qsizetype units = 1;
    characterCells(m_text, pos, &units);
    return pos + units;
}

qsizetype TextBoxLayout::previousPosition(qsizetype pos) const
{
    pos = snap(pos);
    if (pos <= 0)
        return 0;
    // One unit back may land inside a character, and snapping moves it to that character's start:
    // in "a\r\nb", position 3 goes to 2 and then to 1.
    return snap(pos - 1);
}

int TextBoxLayout::cellWidth(char32_t c)
{
    if (c < kFirstComplexUnit)
        return 1;
    // The test up to 0x115F needs no lower bound, as smaller values have already returned.
    const bool wide = c <= 0x115F || c == 0x2329 || c == 0x232A || (c >= 0x2E80 && c <= 0x303E)
        || (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF)
        || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F)
        || (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

// A surrogate without its partner is returned as its own value with one unit, so a walk over
// malformed text still moves forward.
char32_t TextBoxLayout::codePointAt(QStringView text, qsizetype pos, int* units)
{
    const QChar c = text.at(pos);
    if (c.isHighSurrogate() && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text.at(pos + 1));
    }
    *units = 1;
    return c.unicode();
}

int TextBoxLayout::characterCells(QStringView text, qsizetype pos, qsizetype* units)
{
    // The sequence is tested first, because its code points taken singly would add up to a
    // different width. It takes two cells however many units it has.
    if (const qsizetype emoji = emojiSequenceLength(text, pos); emoji > 0) {
        *units = emoji;
        return 2;
    }
    int pointUnits = 1;
    const int cells = cellWidth(codePointAt(text, pos, &pointUnits));
    *units = pointUnits;
    return cells;
}

bool TextBoxLayout::isComplexLine(qsizetype line, qsizetype* index) const
{
    // The index is also the line's place in m_complexBreaks, which runs parallel to
    // m_complexLines. It has this meaning only when the result is true.
    const auto it = std::lower_bound(m_complexLines.begin(), m_complexLines.end(), line);
    *index = it - m_complexLines.begin();
    return it != m_complexLines.end() && *it == line;
}

void TextBoxLayout::buildRows()
{
    const qsizetype lines = lineCount();
    m_rowPrefix.assign(std::size_t(lines + 1), 0);
    m_complexBreaks.assign(m_complexLines.size(), {});
    std::size_t nextComplex = 0;
    qsizetype rows = 0;
    for (qsizetype line = 0; line < lines; ++line) {
        m_rowPrefix[std::size_t(line)] = rows;
        const qsizetype start = lineStart(line);
        const qsizetype end = lineEnd(line);
        // Both lists run in ascending line order, so one moving index is enough and no search is
        // needed for each line.
        if (nextComplex < m_complexLines.size() && m_complexLines[nextComplex] == line) {
            std::vector<qsizetype>& breaks = m_complexBreaks[nextComplex++];
            breaks.push_back(0);
            int used = 0;
            for (qsizetype p = start; p < end;) {
                qsizetype units = 1;
                const int width = characterCells(m_text, p, &units);
                // A character that does not fit moves whole to the next row: in 5 columns, the
                // third of three two-cell characters would need 6 cells. Requiring used > 0 lets
                // one wider than the whole row stand alone, without an empty row before it.
                if (used > 0 && used + width > m_columns) {
                    breaks.push_back(p - start);
                    used = 0;
                }
                used += width;
                p += units;
            }
            rows += qsizetype(breaks.size());
        } else {
            // Rounds up, so 25 units in 10 columns take (25 + 9) / 10 = 3 rows; an empty line
            // still takes one.
            rows += std::max<qsizetype>(1, (end - start + m_columns - 1) / m_columns);
        }
    }
    // The closing entry is the total that rowCount() returns and the upper bound for the last line
    // in rowsOfLine().
    m_rowPrefix[std::size_t(lines)] = rows;
}

} // namespace entiform
