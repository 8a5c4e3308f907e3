// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextBox.h"

#include "TextBoxAccessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

namespace entiform {

namespace {

// Space between the frame and the first cell.
constexpr int kMargin = 2;

int clampToInt(qsizetype value) { return int(std::clamp<qsizetype>(value, 0, INT_MAX)); }

} // namespace

// The scroll bar counts in rows and the layout in cells, so most geometry here comes from the cell
// width and line height that updateMetrics() takes from the font and the column count that
// rewrap() takes from the viewport. updateMetrics() has to run before rewrap(), which divides by
// the cell width.
TextBox::TextBox(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    // The bar is shown whatever the number of rows, so a longer text cannot narrow the viewport
    // and change its own wrapping.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    setFont(fixed);
    updateMetrics();
    rewrap();
    TextBoxAccessible::install();
}

QString TextBox::Text() const { return m_layout.text(); }

void TextBox::setText(const QString& New_Text)
{
    // Kept for the accessibility event below, which reports the replaced text together with the
    // new one.
    const QString old = m_layout.text();
    m_layout.setText(New_Text);
    m_anchor = 0;
    m_caret = 0;
    m_caretAtRowEnd = false;
    m_preferredCell = -1;
    // The range must follow the new row count before the value is set.
    updateScrollBar();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    QAccessibleTextUpdateEvent update(this, 0, old, New_Text);
    QAccessible::updateAccessibility(&update);
    QAccessibleTextCursorEvent caret(this, 0);
    QAccessible::updateAccessibility(&caret);
}

bool TextBox::Locked() const { return m_locked; }

void TextBox::setLocked(bool New_Value) { m_locked = New_Value; }

void TextBox::selectAll() { setSelection(0, -1); }

// The anchor may lie after the caret: start 8 and end 3 give SelStart() 3 and SelLength() 5. Both
// ends are snapped, so neither falls inside a character. The view does not scroll to the caret.
void TextBox::setSelection(qsizetype start, qsizetype end)
{
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    if (start < 0) {
        m_anchor = m_caret;
    } else {
        m_anchor = m_layout.snap(start);
        m_caret = m_layout.snap(end < 0 ? Text().size() : end);
    }
    m_caretAtRowEnd = false;
    m_preferredCell = -1;
    viewport()->update();
    announceSelection(oldAnchor, oldCaret);
}

qsizetype TextBox::SelStart() const { return std::min(m_anchor, m_caret); }

qsizetype TextBox::SelLength() const { return std::abs(m_caret - m_anchor); }

QString TextBox::selectedText() const { return Text().mid(SelStart(), SelLength()); }

void TextBox::copy()
{
    if (SelLength() == 0)
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(selectedText());
}

qsizetype TextBox::caretIndex() const { return m_caret; }

int TextBox::columns() const { return m_layout.columns(); }

qsizetype TextBox::rowCount() const { return m_layout.rowCount(); }

// The scroll bar moves in steps of one row, so its value is the row number itself.
qsizetype TextBox::firstVisibleRow() const { return verticalScrollBar()->value(); }

// Counts whole rows only: 100 pixels at a line height of 16 give 6. The minimum of 1 keeps the
// page step and the caret scrolling usable in a very low viewport.
int TextBox::visibleRows() const { return std::max(1, viewport()->height() / m_lineHeight); }

qsizetype TextBox::positionAt(const QPoint& viewportPoint) const
{
    return positionAt(viewportPoint, nullptr);
}

qsizetype TextBox::characterAt(const QPoint& viewportPoint) const
{
    // Integer division rounds towards zero, so without this test a y of -5 would fall on the first
    // visible row.
    if (viewportPoint.y() < 0)
        return -1;
    const qsizetype row = firstVisibleRow() + viewportPoint.y() / m_lineHeight;
    return m_layout.characterAt(row, (viewportPoint.x() - kMargin) / m_cellWidth);
}

qsizetype TextBox::positionAt(const QPoint& viewportPoint, bool* atRowEnd) const
{
    // Rounding down, unlike integer division, puts a y of -5 on the row above the view. The clamp
    // then turns points beyond the text into its first or last row.
    const qsizetype row = std::clamp<qsizetype>(
        firstVisibleRow() + qsizetype(std::floor(double(viewportPoint.y()) / m_lineHeight)), 0,
        m_layout.rowCount() - 1);
    const qsizetype pos = m_layout.positionAt(row, (viewportPoint.x() - kMargin) / m_cellWidth);
    if (atRowEnd) {
        // The end of a wrapped row is the same position as the start of the next one. With 50
        // columns, position 50 ends row 0 and starts row 1; the flag records that the point was on
        // row 0.
        const TextBoxLayout::Row r = m_layout.row(row);
        *atRowEnd = pos == r.end && !r.lastOfLine;
    }
    return pos;
}

QRect TextBox::caretRect(qsizetype pos) const
{
    // Only the caret itself can stand at the end of a wrapped row; any other position on a wrap is
    // placed at the start of the following row.
    const bool atRowEnd = pos == m_caret && m_caretAtRowEnd;
    const qsizetype row = m_layout.rowOfPosition(pos, atRowEnd);
    // Rows far outside the view would overflow an int in pixels. Those above collapse to just over
    // the top edge, and those below stop where y plus the height still fits.
    const int y = int(std::clamp<qsizetype>(
        (row - firstVisibleRow()) * m_lineHeight, -m_lineHeight, INT_MAX - m_lineHeight));
    const int x = int(std::floor(xOfCell(m_layout.cellOfPosition(pos, atRowEnd))));
    return QRect(x, y, 1, m_lineHeight);
}

QRect TextBox::characterRect(qsizetype pos) const
{
    const QRect caret = caretRect(pos);
    const QString& text = m_layout.text();
    int cells = 0;
    // Line breaks and the end of the text take no cells and get the minimum width of one pixel.
    if (pos >= 0 && pos < text.size() && text.at(pos) != u'\r' && text.at(pos) != u'\n') {
        qsizetype units = 1;
        cells = TextBoxLayout::characterCells(text, pos, &units);
    }
    return QRect(
        caret.x(), caret.y(), std::max(1, int(std::ceil(cells * m_cellWidth))), caret.height());
}

const TextBoxLayout& TextBox::textLayout() const { return m_layout; }

void TextBox::updateMetrics()
{
    const QFontMetricsF metrics(font());
    // The advance is averaged over 100 glyphs, so a fractional cell width is kept and its error
    // does not add up along a row.
    const qreal hundred = metrics.horizontalAdvance(QString(100, u'M'));
    m_cellWidth = std::max(1.0, hundred / 100);
    // A few narrow, wide and blank characters stand for the whole ASCII range; one whose advance
    // differs from that of M turns the flag off.
    const QString probes = u"iW.@ "_s;
    m_uniformAscii = std::all_of(probes.begin(), probes.end(),
        [&](QChar c) { return metrics.horizontalAdvance(QString(100, c)) == hundred; });
    m_lineHeight = std::max(1, int(std::ceil(metrics.lineSpacing())));
    m_ascent = int(std::ceil(metrics.ascent()));
}

// A viewport 404 pixels wide with 8-pixel cells gives (404 - 4) / 8 = 50 columns. The scroll range
// is refreshed even when the columns stay the same, since the height may have changed.
void TextBox::rewrap()
{
    const double width = viewport()->width() - 2 * kMargin;
    const int columns = std::max(1, int(std::floor(width / m_cellWidth)));
    if (columns != m_layout.columns()) {
        // Row numbers change with the columns, so the top of the view is remembered as a text
        // position and looked up again after the wrap.
        const qsizetype topPosition = m_layout.row(firstVisibleRow()).start;
        m_layout.setColumns(columns);
        updateScrollBar();
        verticalScrollBar()->setValue(clampToInt(m_layout.rowOfPosition(topPosition)));
    } else {
        updateScrollBar();
    }
    viewport()->update();
}

void TextBox::updateScrollBar()
{
    const int rows = visibleRows();
    QScrollBar* bar = verticalScrollBar();
    // With 100 rows and 30 on view the range is 0 to 70; a text that fits gives a negative
    // difference, clamped to 0.
    bar->setRange(0, clampToInt(m_layout.rowCount() - rows));
    bar->setPageStep(rows);
}

void TextBox::setCaret(qsizetype pos, bool extend, bool atRowEnd)
{
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    m_caret = m_layout.snap(pos);
    if (!extend)
        m_anchor = m_caret;
    // Must be set before ensureCaretVisible(), which uses it to choose between the two rows that
    // meet at a wrap.
    m_caretAtRowEnd = atRowEnd;
    ensureCaretVisible();
    viewport()->update();
    announceSelection(oldAnchor, oldCaret);
}

void TextBox::announceSelection(qsizetype oldAnchor, qsizetype oldCaret)
{
    const auto offset = [](qsizetype value) { return int(std::min<qsizetype>(value, INT_MAX)); };
    const qsizetype oldStart = std::min(oldAnchor, oldCaret);
    const qsizetype oldLength = std::abs(oldCaret - oldAnchor);
    // A caret moving without a selection raises only the cursor event. The selection event needs a
    // changed range that was or is not empty; swapping anchor and caret over the same range does
    // not count.
    if ((oldLength > 0 || SelLength() > 0)
        && (oldStart != SelStart() || oldLength != SelLength())) {
        QAccessibleTextSelectionEvent selection(
            this, offset(SelStart()), offset(SelStart() + SelLength()));
        selection.setCursorPosition(offset(m_caret));
        QAccessible::updateAccessibility(&selection);
    }
    if (oldCaret != m_caret) {
        QAccessibleTextCursorEvent caret(this, offset(m_caret));
        QAccessible::updateAccessibility(&caret);
    }
}

void TextBox::moveCaretToRow(qsizetype row, bool extend)
{
    // The cell is remembered across vertical moves: from cell 40, through a row of 10 cells, the
    // caret returns to cell 40 in the next long row.
    if (m_preferredCell < 0)
        m_preferredCell = m_layout.cellOfPosition(m_caret, m_caretAtRowEnd);
    const TextBoxLayout::Row target = m_layout.row(row);
    const qsizetype pos = m_layout.positionAt(row, m_preferredCell);
    const int keep = m_preferredCell;
    setCaret(pos, extend, pos == target.end && !target.lastOfLine);
    m_preferredCell = keep;
}

// Scrolls by the least needed: with 30 rows on view, a caret on row 40 below the view makes row 11
// the top one, so row 40 is the last whole row.
void TextBox::ensureCaretVisible()
{
    const qsizetype row = m_layout.rowOfPosition(m_caret, m_caretAtRowEnd);
    const qsizetype top = firstVisibleRow();
    const int rows = visibleRows();
    if (row < top)
        verticalScrollBar()->setValue(clampToInt(row));
    else if (row >= top + rows)
        verticalScrollBar()->setValue(clampToInt(row - rows + 1));
}

double TextBox::xOfCell(int cell) const { return kMargin + cell * m_cellWidth; }

void TextBox::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    rewrap();
}

void TextBox::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    // A new font changes the cell size, so the metrics are measured again before the columns are
    // worked out from them.
    if (e->type() == QEvent::FontChange) {
        updateMetrics();
        rewrap();
    }
}

// Repaints the whole viewport in place of the base class's handling, since the rows are placed
// from the scroll bar's value.
void TextBox::scrollContentsBy(int, int) { viewport()->update(); }

} // namespace entiform
