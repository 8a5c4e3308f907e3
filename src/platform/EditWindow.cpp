// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EditWindow.h"

#include "EmojiHighlighter.h"
#include "EmojiText.h"
#include "SteadyCaret.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <limits>

namespace entiform {

namespace {

// Lines this long keep their shaped glyphs, so painting them does not shape them again.
constexpr int kLongLine = 2048;
// Stands in for an unset limit. A qint32 comes out of limit() either way, so insertableLength can
// subtract the text length from it without widening.
constexpr qint32 kLargestLimit = std::numeric_limits<qint32>::max() - 1;

// One local file among the URLs is enough. A drag that holds only web links is no file drop and
// goes on to the base editor.
bool isFileDrop(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    return std::any_of(
        urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isLocalFile(); });
}

bool isHookedWindowEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::FocusIn
        || type == QEvent::FocusOut;
}

bool isHookedViewportEvent(QEvent::Type type)
{
    return type == QEvent::Paint || type == QEvent::MouseButtonPress
        || type == QEvent::MouseButtonRelease;
}

// Length in the host's counting once inserted: a lone CR or LF becomes CR LF.
qint32 hostLength(QStringView text)
{
    // Summed in 64 bits because line breaks can nearly double the count; the result is capped at
    // the qint32 range only at the end. "a\nb" gives 1 + 2 + 1 = 4, and "\r\n" gives 2, since the
    // LF of a pair is skipped and not counted again.
    qint64 length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        length += (c == u'\r' || c == u'\n') ? 2 : 1;
    }
    return static_cast<qint32>(qMin<qint64>(length, std::numeric_limits<qint32>::max()));
}

} // namespace

EditWindow::EditWindow(quint32 style, quint32 extendedStyle, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_buffer(document())
    , m_style(style)
    , m_extendedStyle(extendedStyle)
{
    document()->setDocumentMargin(1);
    setAcceptDrops(true);
    connect(document(), &QTextDocument::contentsChange, this,
        [this](int from, int, int charsAdded) { cacheLongLines(from, charsAdded); });
    // The style goes first: applyColors asks isReadOnly(), which applyStyle sets.
    applyStyle();
    applyColors();
    new SteadyCaret(this, kLongLine);
    m_emoji = new EmojiHighlighter(document());
    m_emoji->setTextFamily(font().family());
    // A child is shown or hidden explicitly by its style bit, so showing the parent later does not
    // reveal a child created without kVisible. A window without a parent stays hidden until
    // someone shows it.
    if (parent)
        setVisible((style & EditStyle::kVisible) != 0);
}

quint32 EditWindow::windowStyle() const { return m_style; }
quint32 EditWindow::extendedStyle() const { return m_extendedStyle; }
bool EditWindow::isMultiLine() const { return (m_style & EditStyle::kMultiLine) != 0; }

// Turns the style bits into editor settings. Scroll bars and wrapping need kMultiLine as well as
// their own bit, so a single-line window has neither. The scroll bar policies set here are also
// what verticalScrollPos and horizontalScrollPos consult later.
void EditWindow::applyStyle()
{
    const bool multiLine = isMultiLine();
    setReadOnly((m_style & EditStyle::kReadOnly) != 0);
    setVerticalScrollBarPolicy(multiLine && (m_style & EditStyle::kVScroll)
            ? Qt::ScrollBarAlwaysOn
            : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(multiLine && (m_style & EditStyle::kHScroll)
            ? Qt::ScrollBarAlwaysOn
            : Qt::ScrollBarAlwaysOff);
    // Style 0x4 wraps at the window's width; 0x84, with kAutoHScroll added, does not wrap.
    const bool wrap = multiLine && !(m_style & EditStyle::kAutoHScroll);
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    if (m_extendedStyle & EditStyle::kClientEdge)
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    else
        setFrameStyle(QFrame::NoFrame);
}

void EditWindow::applyColors()
{
    // Starts from the application's palette each time, so a colour set for the editable state does
    // not linger once the window turns read-only. The disabled group keeps the application's
    // colours. m_background is not put in here: paintCellBackgrounds draws it behind the text
    // alone.
    QPalette palette = QApplication::palette(this);
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        if (isReadOnly()) {
            palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
        } else {
            palette.setColor(group, QPalette::Base, Qt::white);
            palette.setColor(group, QPalette::Text, m_foreground);
        }
    }
    setPalette(palette);
}

// Asks for the context the editor would paint with, so the blink phase needs no tracking here.
bool EditWindow::isCaretShown() const { return getPaintContext().cursorPosition >= 0; }

void EditWindow::setTextColors(const QColor& background, const QColor& foreground)
{
    m_background = background;
    m_foreground = foreground;
    applyColors();
    viewport()->update();
}

// Walks the lines an edit touched, from the one holding from to the first that ends beyond the
// inserted text. With from 10 and 5 characters added, a line at 8 of length 20 ends at 28, past
// 15, and the walk stops there. A pure deletion still checks one line, because joining two lines
// can make a long one.
void EditWindow::cacheLongLines(int from, int charsAdded)
{
    const int to = from + charsAdded;
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (block.length() >= kLongLine)
            block.layout()->setCacheEnabled(true);
        if (block.position() + block.length() > to)
            break;
    }
}

void EditWindow::setText(const QString& text)
{
    // A composition the input method still holds would come back into the new text.
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    // Goes through the highlighter so that it attaches to or leaves the document before the new
    // text arrives.
    m_emoji->replaceText(text, [this, &text] { m_buffer.setText(text); });
    setTextCursor(QTextCursor(document()));
}

QString EditWindow::text() const { return m_buffer.text(); }
qint32 EditWindow::textLength() const { return m_buffer.length(); }

qint32 EditWindow::selectionStart() const
{
    // Document positions count a line break as one character, the host's as two, so positions are
    // converted at this boundary. In "ab", break, "cd" the caret before c is at 3 in the document
    // and at 4 for the host.
    return m_buffer.toPosition(textCursor().selectionStart());
}

qint32 EditWindow::selectionEnd() const { return m_buffer.toPosition(textCursor().selectionEnd()); }

void EditWindow::setSelection(qint32 start, qint32 end)
{
    QTextCursor cursor = textCursor();
    if (start == -1) {
        cursor.clearSelection();
    } else {
        // The length is in the host's counting, so clamping comes before the conversion to
        // document positions. With length 5, (0, -1) becomes 0 to 5 and (9, 2) becomes 5 to 2.
        const qint32 length = textLength();
        const auto clamp = [length](qint32 position) {
            return position < 0 || position > length ? length : position;
        };
        // The first call moves anchor and caret together, the second only the caret. A start
        // beyond the end therefore leaves the caret at the front of the selection.
        cursor.setPosition(m_buffer.toDocumentPosition(clamp(start)));
        cursor.setPosition(m_buffer.toDocumentPosition(clamp(end)), QTextCursor::KeepAnchor);
    }
    // Selecting does not scroll: the caret may lie off view afterwards.
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    setTextCursor(cursor);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

QString EditWindow::selectionText() const
{
    const QTextCursor cursor = textCursor();
    return m_buffer.textBetween(cursor.selectionStart(), cursor.selectionEnd());
}

// The character limit is not applied here; it holds for typing, input methods and pasting.
void EditWindow::replaceSelection(const QString& text, bool canUndo)
{
    QTextCursor cursor = textCursor();
    const bool undo = document()->isUndoRedoEnabled();
    // Switching undo off also clears the existing undo history, so with canUndo false the earlier
    // steps are gone too. The previous setting is put back after the insertion.
    if (!canUndo)
        document()->setUndoRedoEnabled(false);
    m_buffer.insert(cursor, text);
    document()->setUndoRedoEnabled(undo);
    setTextCursor(cursor);
}

qint32 EditWindow::lineCount() const { return m_buffer.lineCount(); }

qint32 EditWindow::lineIndex(qint32 line) const
{
    // Lines are text blocks, so the rows of a wrapped line share one number. With a selection this
    // is the line of its moving end, while lineFromChar with a negative position takes the line of
    // its start.
    if (line == -1)
        line = textCursor().blockNumber();
    return m_buffer.lineStart(line);
}

qint32 EditWindow::lineFromChar(qint32 position) const
{
    if (position < 0)
        return document()->findBlock(textCursor().selectionStart()).blockNumber();
    return m_buffer.lineOf(position);
}

QString EditWindow::lineText(qint32 line) const { return m_buffer.lineText(line); }

CharPosition EditWindow::charFromPos(const QPoint& point) const
{
    const QTextCursor cursor = cursorForPosition(point);
    return { m_buffer.toPosition(cursor.position()), cursor.blockNumber() };
}

void EditWindow::setLimit(qint32 limit) { m_limit = limit; }
// Zero and negative values both mean the largest limit. Lowering the limit does not cut text
// already present.
qint32 EditWindow::limit() const { return m_limit > 0 ? m_limit : kLargestLimit; }

qint32 EditWindow::verticalScrollPos() const
{
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return 0;
    return firstVisibleBlock().blockNumber();
}

qint32 EditWindow::horizontalScrollPos() const
{
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return 0;
    return horizontalScrollBar()->value();
}

// The block's geometry plus contentOffset gives viewport coordinates; the viewport's own y then
// adds the frame above it.
qreal EditWindow::firstVisibleLineTop() const
{
    const QTextBlock first = firstVisibleBlock();
    const qreal top
        = first.isValid() ? blockBoundingGeometry(first).translated(contentOffset()).top() : 0;
    return viewport()->y() + top;
}

qreal EditWindow::lineHeight(qint32 line) const
{
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() ? blockBoundingRect(block).height() : 0;
}

QPoint EditWindow::caretPoint() const { return cursorRect().topLeft(); }

// With limit 10, 8 characters and 3 of them selected, 10 - (8 - 3) = 5 more fit. The result is
// negative when the text already exceeds the limit, as setText can bring about, so callers must
// cope with that.
qint32 EditWindow::insertableLength() const
{
    const qint32 selected = selectionEnd() - selectionStart();
    return limit() - (textLength() - selected);
}

QString EditWindow::fitForInsertion(QString text) const
{
    // A single-line window takes only what precedes the first line break: "ab\ncd" becomes "ab".
    if (!isMultiLine()) {
        const auto lineEnd = std::find_if(
            text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
        text.truncate(lineEnd - text.cbegin());
    }
    const qint32 allowed = qMax(insertableLength(), 0);
    if (hostLength(text) <= allowed)
        return text;
    qint32 used = 0;
    qsizetype i = 0;
    // Takes characters while their host length fits, and keeps or drops a CR LF as a whole. With 3
    // allowed, "ab\ncd" stops at "ab": the break needs 2 and would bring the count to 4.
    while (i < text.size()) {
        const bool crLf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        const qint32 needed = (crLf || text[i] == u'\r' || text[i] == u'\n') ? 2 : 1;
        if (used + needed > allowed)
            break;
        used += needed;
        i += crLf ? 2 : 1;
    }
    text.truncate(i);
    return text;
}

// The shared way in for typed, composed and pasted text. It does not check the limit, so callers
// must do so or shorten the text first. Unlike replaceSelection it leaves the undo setting alone
// and scrolls the caret into view.
void EditWindow::insertTyped(const QString& text)
{
    QTextCursor cursor = textCursor();
    m_buffer.insert(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool EditWindow::event(QEvent* event)
{
    // Decided once, so that eventArriving and eventHandled come in pairs around the base class's
    // handling. keyPressEvent runs inside that call, between the two signals.
    const bool hooked = isHookedWindowEvent(event->type());
    if (hooked)
        emit eventArriving(event);
    const bool result = QPlainTextEdit::event(event);
    if (hooked)
        emit eventHandled(event);
    return result;
}

bool EditWindow::viewportEvent(QEvent* event)
{
    const bool hooked = isHookedViewportEvent(event->type());
    if (hooked)
        emit eventArriving(event);
    const bool result = QPlainTextEdit::viewportEvent(event);
    const QEvent::Type type = event->type();
    // The base class has placed the caret by now, so a flag can be mended. This comes before
    // eventHandled, so listeners see the corrected caret. Mouse moves count because dragging
    // extends the selection, though they are not reported to the host.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove
        || type == QEvent::MouseButtonDblClick)
        keepFlagWhole(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (hooked)
        emit eventHandled(event);
    return result;
}

void EditWindow::keepFlagWhole(const QPoint& point)
{
    QTextCursor cursor = textCursor();
    const auto whole = [this, &point](int position) {
        const QChar low = document()->characterAt(position + 1);
        // A quick test: these are the low halves of the regional indicators, but other characters
        // share them. splitsFlag then looks at the whole line to decide.
        if (!low.isLowSurrogate() || low.unicode() < 0xDDE6 || low.unicode() > 0xDDFF)
            return position;
        const QTextBlock block = document()->findBlock(position);
        if (!splitsFlag(block.text(), 0, position - block.position()))
            return position;
        // A flag is two surrogate pairs, so from its middle the edges lie two units either way.
        // For a flag at 4 to 8 the middle is 6; with its edges at x 20 and 40, a click at 25 gives
        // 4 and one at 35 gives 8.
        QTextCursor start(document());
        start.setPosition(position - 2);
        QTextCursor end(document());
        end.setPosition(position + 2);
        const int middle = (cursorRect(start).left() + cursorRect(end).left()) / 2;
        return point.x() < middle ? position - 2 : position + 2;
    };
    const int anchor = whole(cursor.anchor());
    const int position = whole(cursor.position());
    // Leaves the cursor untouched when nothing moved, which is the usual case.
    if (anchor == cursor.anchor() && position == cursor.position())
        return;
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void EditWindow::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    switch (event->type()) {
    // Keeps windowStyle() true to the editor when setReadOnly is called directly. The colours
    // depend on this state as well.
    case QEvent::ReadOnlyChange:
        if (isReadOnly())
            m_style |= EditStyle::kReadOnly;
        else
            m_style &= ~EditStyle::kReadOnly;
        applyColors();
        break;
    case QEvent::EnabledChange:
        applyColors();
        break;
    case QEvent::FontChange:
        setTabStopDistance(8 * fontMetrics().horizontalAdvance(u' '));
        // Null until the constructor has made the highlighter; a font change may come before that.
        if (m_emoji)
            m_emoji->setTextFamily(font().family());
        break;
    default:
        break;
    }
}

void EditWindow::paintEvent(QPaintEvent* event)
{
    // The cells must be painted before the text, or they would cover it. White needs no pass
    // because the base colour of an editable window is already white. The helper's painter is
    // finished on return, before the base class opens its own on the same viewport.
    if (!isReadOnly() && isEnabled() && m_background != QColor(Qt::white))
        paintCellBackgrounds();
    QPlainTextEdit::paintEvent(event);
}

void EditWindow::paintCellBackgrounds()
{
    QPainter painter(viewport());
    QPointF offset = contentOffset();
    const qreal bottom = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingRect(block).translated(offset);
        if (block.isVisible()) {
            const QTextLayout* layout = block.layout();
            const QPointF origin = offset + layout->position();
            for (int i = 0; i < layout->lineCount(); ++i) {
                // The natural rectangle spans only the row's text, so the area to its right keeps
                // the base colour. An empty row has no width and is skipped.
                const QRectF cell = layout->lineAt(i).naturalTextRect().translated(origin);
                if (cell.width() > 0)
                    painter.fillRect(cell, m_background);
            }
        }
        // Moves down by the block's full height, all wrapped rows included, and stops once past
        // the bottom edge, so the cost follows the visible lines and not the document.
        offset.ry() += box.height();
        if (offset.y() > bottom)
            break;
    }
}

void EditWindow::keyPressEvent(QKeyEvent* event)
{
    // Tab types a tab; Ctrl+Tab and Ctrl+Shift+Tab move the focus on and back instead.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Shift+Tab usually arrives as Key_Backtab, so both keys are tested.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier))) {
        const bool back = event->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        // Calls the QWidget version by name, because the text editor's own refuses to move the
        // focus while Tab types into the text.
        QWidget::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    if (stepOverFlag(event)) {
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Left unaccepted, so the key can travel on to the parent widget.
    if (enter && !isMultiLine()) {
        event->ignore();
        return;
    }
    if (!isReadOnly()) {
        const QString text = event->text();
        const bool typing = !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t');
        // Enter costs 2, the length of CR LF. Backspace and control shortcuts carry no printable
        // text, cost nothing and so still work when the text is full.
        const qint32 needed = enter ? 2 : (typing ? hostLength(text) : 0);
        // With one character left, a letter still fits but Enter does not. The refused key is
        // accepted so that it does not reach the parent.
        if (needed > 0 && needed > insertableLength()) {
            event->accept();
            return;
        }
        // These cases must go through m_buffer.insert; the base class would write the characters
        // into the document directly.
        if (typing
            && (EditBuffer::needsSubstitution(text) || m_buffer.atSubstitute(textCursor()))) {
            insertTyped(text);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool EditWindow::stepOverFlag(QKeyEvent* event)
{
    const bool select
        = event == QKeySequence::SelectNextChar || event == QKeySequence::SelectPreviousChar;
    const bool erase = event == QKeySequence::Delete && !isReadOnly();
    // When erase or MoveToNextChar matches, the step goes forward; for selecting keys only
    // SelectNextChar does.
    const bool forward = select ? event == QKeySequence::SelectNextChar
                                : erase || event == QKeySequence::MoveToNextChar;
    QTextCursor cursor = textCursor();
    if (!select && !erase && !forward && event != QKeySequence::MoveToPreviousChar)
        return false;
    // Plain arrows and Delete act on an existing selection as a whole, which the base class
    // handles.
    if (cursor.hasSelection() && !select)
        return false;
    // Regional indicators are surrogate pairs; the engine pairs them up wrongly after other
    // emoji, so flags are stepped over here.
    const int position = cursor.position();
    // Looks at the low half of the pair to be crossed: one unit past the caret going forward, one
    // before it going back.
    const QChar low = document()->characterAt(forward ? position + 1 : position - 1);
    if (!low.isLowSurrogate() || low.unicode() < 0xDDE6 || low.unicode() > 0xDDFF)
        return false;
    const QTextBlock block = cursor.block();
    const QString line = block.text();
    const qsizetype at = position - block.position();
    qsizetype length = forward ? flagLengthAfter(line, 0, at) : flagLengthBefore(line, 0, at);
    // No whole flag lies on that side, so a single indicator of two units is crossed.
    if (length == 0)
        length = 2;
    const int target = forward ? position + int(length) : position - int(length);
    // An unpaired low half at the start of a line would otherwise lead the step back into the line
    // before.
    if (target < block.position() || target > block.position() + line.size())
        return false;
    // For Delete the kept anchor selects exactly the flag, which is then removed.
    cursor.setPosition(target, select || erase ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    if (erase)
        cursor.removeSelectedText();
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void EditWindow::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    // Without committed text there is nothing to limit, and a read-only window leaves the event to
    // the base class.
    if (commit.isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const QString fitted = fitForInsertion(commit);
    if (fitted == commit && !EditBuffer::needsSubstitution(commit)
        && !m_buffer.atSubstitute(textCursor())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Passes on the composition without its commit string, so the base class updates the preedit
    // but does not insert the full text. The shortened or substituted text then follows through
    // insertTyped.
    QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&preeditOnly);
    insertTyped(fitted);
}

void EditWindow::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source || !source->hasText())
        return;
    const QString text = fitForInsertion(source->text());
    // When nothing fits, the selection is left as it is.
    if (!text.isEmpty())
        insertTyped(text);
}

void EditWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepting on entry is what lets the later move and drop events of a file drag arrive here.
    if (isFileDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void EditWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (isFileDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void EditWindow::dropEvent(QDropEvent* event)
{
    // Files are accepted and change nothing.
    if (isFileDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        QPlainTextEdit::dropEvent(event);
}

} // namespace entiform
