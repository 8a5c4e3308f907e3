// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

namespace entiform {

namespace {

// Turns keyboard, mouse, timer and focus events into caret, selection and scroll changes. Keys
// work out a target position from m_layout, while mouse events get theirs from positionAt. A left
// press sets m_dragging, and moves then extend the selection; with the pointer above or below the
// viewport, m_autoScroll keeps scrolling and extending until the pointer returns or the button is
// released. Horizontal and mouse moves of the caret reset m_preferredCell to -1, whereas the row
// moves leave it to moveCaretToRow.
constexpr int kAutoScrollInterval = 50;

bool isWordUnit(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

} // namespace

qsizetype TextBox::wordStart(qsizetype pos) const
{
    const QString& text = m_layout.text();
    // Looks at the unit before pos, so a position that follows no word unit comes back unchanged:
    // in "ab cd", 5 gives 3 and 3 stays 3.
    while (pos > 0 && isWordUnit(text.at(pos - 1)))
        --pos;
    return pos;
}

qsizetype TextBox::wordEnd(qsizetype pos) const
{
    const QString& text = m_layout.text();
    while (pos < text.size() && isWordUnit(text.at(pos)))
        ++pos;
    return pos;
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    // A slot connected to keyDown may delete the box; the QPointer then turns null and no member
    // may be touched any more.
    const QPointer<TextBox> alive(this);
    emit keyDown(e->key(), e->modifiers());
    if (!alive)
        return;
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    const bool shift = e->modifiers().testFlag(Qt::ShiftModifier);
    const bool control = e->modifiers().testFlag(Qt::ControlModifier);
    // A position at a wrap belongs to two rows. Without the flag, Up, Down, Home and End would
    // start from the lower row even when the caret is at the end of the upper one.
    const qsizetype row = m_layout.rowOfPosition(m_caret, m_caretAtRowEnd);
    const qsizetype size = m_layout.text().size();
    switch (e->key()) {
    case Qt::Key_Left:
        // Plain Left with a selection drops it and goes to its start instead of moving by one
        // character.
        if (!shift && !control && SelLength() > 0)
            setCaret(SelStart(), false);
        else if (control) {
            // Skips whatever is not part of a word, then goes to the start of the word before it:
            // in "ab, cd", 4 leads to 2 and then to 0.
            qsizetype pos = m_caret;
            while (pos > 0 && !isWordUnit(m_layout.text().at(pos - 1)))
                pos = m_layout.previousPosition(pos);
            setCaret(wordStart(pos), shift);
        } else
            setCaret(m_layout.previousPosition(m_caret), shift);
        m_preferredCell = -1;
        break;
    case Qt::Key_Right:
        if (!shift && !control && SelLength() > 0) {
            setCaret(SelStart() + SelLength(), false);
        } else if (control) {
            // The mirror image of the step to the left, but it stops at the end of a word: in "ab,
            // cd", 2 leads to 4 and then to 6.
            qsizetype pos = m_caret;
            while (pos < size && !isWordUnit(m_layout.text().at(pos)))
                pos = m_layout.nextPosition(pos);
            setCaret(wordEnd(pos), shift);
        } else {
            setCaret(m_layout.nextPosition(m_caret), shift);
        }
        m_preferredCell = -1;
        break;
    case Qt::Key_Up:
        moveCaretToRow(row - 1, shift);
        break;
    case Qt::Key_Down:
        moveCaretToRow(row + 1, shift);
        break;
    case Qt::Key_PageUp:
        // View and caret are moved by the same number of rows, so the caret tends to keep its
        // height in the view.
        verticalScrollBar()->setValue(verticalScrollBar()->value() - visibleRows());
        moveCaretToRow(row - visibleRows(), shift);
        break;
    case Qt::Key_PageDown:
        verticalScrollBar()->setValue(verticalScrollBar()->value() + visibleRows());
        moveCaretToRow(row + visibleRows(), shift);
        break;
    case Qt::Key_Home:
        setCaret(control ? 0 : m_layout.row(row).start, shift);
        m_preferredCell = -1;
        break;
    case Qt::Key_End:
        if (control) {
            setCaret(size, shift);
        } else {
            // The end of a wrapped row is also the start of the next one; the last argument keeps
            // the caret on the upper row.
            const TextBoxLayout::Row r = m_layout.row(row);
            setCaret(r.end, shift, !r.lastOfLine);
        }
        m_preferredCell = -1;
        break;
    default:
        // An ignored key goes on to the parent widget.
        e->ignore();
        return;
    }
}

void TextBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    const QPoint point = e->position().toPoint();
    const bool shift = e->modifiers().testFlag(Qt::ShiftModifier);
    bool atRowEnd = false;
    const qsizetype pos = positionAt(point, &atRowEnd);
    setCaret(pos, shift, atRowEnd);
    m_preferredCell = -1;
    m_dragging = true;
    m_dragPoint = point;
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(e);
        return;
    }
    const qsizetype pos = positionAt(e->position().toPoint());
    qsizetype start = wordStart(pos);
    qsizetype end = wordEnd(pos);
    // No word touches the position, so the single character after it is taken; at the end of the
    // text the selection stays empty.
    if (start == end)
        end = m_layout.nextPosition(pos);
    setSelection(start, end);
    m_dragging = true;
}

void TextBox::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging || !e->buttons().testFlag(Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(e);
        return;
    }
    dragTo(e->position().toPoint());
    const bool outside = m_dragPoint.y() < 0 || m_dragPoint.y() >= viewport()->height();
    // An active timer is left running, as a restart on each move would keep putting off its next
    // tick.
    if (outside && !m_autoScroll.isActive())
        m_autoScroll.start(kAutoScrollInterval, this);
    else if (!outside)
        m_autoScroll.stop();
}

void TextBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_dragging) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    m_dragging = false;
    m_autoScroll.stop();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only platforms with a separate mouse selection, such as X11, support this; the ordinary
    // clipboard is left alone.
    if (clipboard && clipboard->supportsSelection() && SelLength() > 0)
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TextBox::dragTo(const QPoint& viewportPoint)
{
    m_dragPoint = viewportPoint;
    // The clamped y picks a row inside the viewport, while m_dragPoint keeps the real one for the
    // scroll speed. The inner max keeps the upper bound from falling below 0 when the viewport has
    // no height.
    const int y = std::clamp(viewportPoint.y(), 0, std::max(0, viewport()->height() - 1));
    bool atRowEnd = false;
    const qsizetype pos = positionAt(QPoint(viewportPoint.x(), y), &atRowEnd);
    setCaret(pos, true, atRowEnd);
    m_preferredCell = -1;
}

void TextBox::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_autoScroll.timerId()) {
        QAbstractScrollArea::timerEvent(e);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    // The further out the pointer, the faster the scroll: with rows 16 pixels high, 40 pixels
    // above the viewport gives 1 + 40 / 16 = 3 rows a tick.
    if (m_dragPoint.y() < 0)
        bar->setValue(bar->value() - 1 - (-m_dragPoint.y()) / m_lineHeight);
    else if (m_dragPoint.y() >= viewport()->height())
        bar->setValue(bar->value() + 1 + (m_dragPoint.y() - viewport()->height()) / m_lineHeight);
    // The pointer may be at rest, but other text has scrolled under it, so the selection must be
    // extended again.
    dragTo(m_dragPoint);
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    // The frame and the viewport are separate widgets, and each needs its own repaint.
    update();
    viewport()->update();
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    update();
    viewport()->update();
}

} // namespace entiform
