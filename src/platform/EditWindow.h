// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "EditBuffer.h"

#include <QPlainTextEdit>

namespace entiform {

class EmojiHighlighter;

// Window style bits of the edit window, as its host builds them.
namespace EditStyle {
constexpr quint32 kChild = 0x40000000;
constexpr quint32 kVisible = 0x10000000;
constexpr quint32 kMultiLine = 0x4;
constexpr quint32 kAutoVScroll = 0x40;
constexpr quint32 kAutoHScroll = 0x80;
constexpr quint32 kReadOnly = 0x800;
constexpr quint32 kHScroll = 0x100000;
constexpr quint32 kVScroll = 0x200000;
// Extended style: sunken client edge.
constexpr quint32 kClientEdge = 0x200;
}

// Answer of charFromPos: the nearest character and its line.
struct CharPosition {
    qint32 position;
    qint32 line;
};

// The native edit window: a plain text editor with the typed operations its host needs.
// Text goes out with CR LF between lines; positions count CR LF as two characters and are
// exact at any size. Lines never wrap unless the style lacks AutoHScroll.
class EditWindow : public QPlainTextEdit {
    Q_OBJECT

public:
    EditWindow(quint32 style, quint32 extendedStyle, QWidget* parent);

    quint32 windowStyle() const;
    quint32 extendedStyle() const;
    bool isMultiLine() const;

    // Whole text (replaces everything, caret to the start, undo history cleared).
    void setText(const QString& text);
    QString text() const;
    qint32 textLength() const;

    // Selection. setSelection: start -1 removes the selection, other negative values and
    // values past the end mean the end; start may exceed end; (0, -1) selects all. It keeps the
    // scroll positions: nothing scrolls the caret into view.
    qint32 selectionStart() const;
    qint32 selectionEnd() const;
    void setSelection(qint32 start, qint32 end);
    QString selectionText() const;
    // Replaces the selection (or inserts at the caret); canUndo adds it to the undo history.
    void replaceSelection(const QString& text, bool canUndo);

    // Lines, 0-based. lineIndex(-1) means the caret's line, lineFromChar(-1) the line of the
    // selection start. lineIndex answers -1 for a line that does not exist.
    qint32 lineCount() const;
    qint32 lineIndex(qint32 line) const;
    qint32 lineFromChar(qint32 position) const;
    QString lineText(qint32 line) const;
    // Nearest character to a point of the viewport (the client area).
    CharPosition charFromPos(const QPoint& point) const;

    // Character limit for typing and pasting; 0 means the largest.
    void setLimit(qint32 limit);
    qint32 limit() const;

    // Scroll positions: the first visible line and the horizontal offset in pixels; 0 when the
    // style has no scroll bar in that direction.
    qint32 verticalScrollPos() const;
    qint32 horizontalScrollPos() const;
    // Where lines are drawn: the top of the first line on view, in the window's own coordinates
    // (frame included), and the height of a line (all its rows when it wraps).
    qreal firstVisibleLineTop() const;
    qreal lineHeight(qint32 line) const;
    // Top left of the caret in viewport coordinates.
    QPoint caretPoint() const;

    // Whether the caret is drawn now (it blinks, and is hidden without the focus).
    bool isCaretShown() const;

    // Colour of the cells behind the characters and of the characters, for an editable,
    // enabled window; the rest of the area stays white.
    void setTextColors(const QColor& background, const QColor& foreground);

signals:
    // Before and after the window handles a key, focus, paint or mouse event (the host's hook).
    void eventArriving(QEvent* event);
    void eventHandled(QEvent* event);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyStyle();
    void applyColors();
    void cacheLongLines(int from, int charsAdded);
    void paintCellBackgrounds();
    // Left, Right (with Shift) and Delete over a flag; false for every other case.
    bool stepOverFlag(QKeyEvent* event);
    // Moves a caret or anchor that a click left between the halves of a flag to the flag's
    // nearer edge.
    void keepFlagWhole(const QPoint& point);
    // How many more characters the limit lets in, the selection counted as free.
    qint32 insertableLength() const;
    void insertTyped(const QString& text);
    QString fitForInsertion(QString text) const;

    EditBuffer m_buffer;
    EmojiHighlighter* m_emoji = nullptr;
    quint32 m_style;
    quint32 m_extendedStyle;
    qint32 m_limit = 0;
    QColor m_background = Qt::white;
    QColor m_foreground = Qt::black;
};

} // namespace entiform
