// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "TextBoxLayout.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

namespace entiform {

// A read-only, multi-line text box with a vertical scroll bar only. Long lines wrap at the
// viewport's width in a fixed-pitch font; only the rows on view are painted, so texts of any
// length show at once. Selection with mouse and keys, copy to the clipboard; a right-click menu
// with copy and select all.
class TextBox : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const;
    // Replaces the whole text, clears the selection and scrolls to the top.
    void setText(const QString& New_Text);

    bool Locked() const;
    void setLocked(bool New_Value);

    void selectAll();
    // Anchor at start, caret at end. A negative end means the end of the text; a negative start
    // removes the selection and keeps the caret.
    void setSelection(qsizetype start, qsizetype end);
    qsizetype SelStart() const;
    qsizetype SelLength() const;
    QString selectedText() const;
    // The selection to the clipboard as text; nothing selected leaves the clipboard alone.
    void copy();

    qsizetype caretIndex() const;
    int columns() const;
    qsizetype rowCount() const;
    qsizetype firstVisibleRow() const;
    int visibleRows() const;
    // The text position nearest to a point of the viewport.
    qsizetype positionAt(const QPoint& viewportPoint) const;
    // The character drawn under a point of the viewport, or -1 where none is.
    qsizetype characterAt(const QPoint& viewportPoint) const;
    // The rectangle of a position's caret, in viewport coordinates.
    QRect caretRect(qsizetype pos) const;
    // The cells of the character at a position (at least one pixel wide), in viewport coordinates.
    QRect characterRect(qsizetype pos) const;
    const TextBoxLayout& textLayout() const;

signals:
    // Emitted before the box handles the key.
    void keyDown(int keyCode, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // positionAt(viewportPoint); atRowEnd, when given, tells whether it ends a wrapped row.
    qsizetype positionAt(const QPoint& viewportPoint, bool* atRowEnd) const;
    void updateMetrics();
    void rewrap();
    void updateScrollBar();
    void setCaret(qsizetype pos, bool extend, bool atRowEnd = false);
    // Tells assistive technologies of a caret or selection that moved.
    void announceSelection(qsizetype oldAnchor, qsizetype oldCaret);
    void moveCaretToRow(qsizetype row, bool extend);
    void ensureCaretVisible();
    void dragTo(const QPoint& viewportPoint);
    void paintRow(QPainter& p, const TextBoxLayout::Row& r, int y) const;
    void drawRowText(QPainter& p, const TextBoxLayout::Row& r, int y) const;
    double xOfCell(int cell) const;
    qsizetype wordStart(qsizetype pos) const;
    qsizetype wordEnd(qsizetype pos) const;

    TextBoxLayout m_layout;
    bool m_locked = false;
    qsizetype m_anchor = 0;
    qsizetype m_caret = 0;
    bool m_caretAtRowEnd = false;
    int m_preferredCell = -1;
    double m_cellWidth = 8;
    int m_lineHeight = 16;
    int m_ascent = 12;
    bool m_uniformAscii = true; // every ASCII glyph one cell wide: rows draw as one string
    bool m_dragging = false;
    QPoint m_dragPoint;
    QBasicTimer m_autoScroll;
};

} // namespace entiform
