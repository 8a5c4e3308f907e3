// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextBoxAccessible.h"

#include "TextBox.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace entiform {

namespace {

// Answers the text queries and commands of assistive technologies for a TextBox by passing them on
// to the box and its TextBoxLayout. The queries by boundary share one path: segmentAt finds a
// range of the wanted kind, and textWithOffsets turns it into a string and two offsets. No copy of
// the text or selection is kept here, so an answer reflects the box at the time of the call. Qt
// builds these objects through the factory that install registers, so install has to run first.
enum class UnitClass { Word, Space, Other };

UnitClass classOf(QChar c)
{
    if (c.isLetterOrNumber() || c == u'_' || c.isMark())
        return UnitClass::Word;
    // Line breaks fall through to Other, so a run of spaces stops at the end of its line instead
    // of reaching into the next one.
    if (c.isSpace() && c != u'\r' && c != u'\n')
        return UnitClass::Space;
    return UnitClass::Other;
}

// The box counts in qsizetype but the interface in int. Larger values stop at INT_MAX, and -1
// passes unchanged because it stands for no position.
int toInt(qsizetype value) { return int(std::clamp<qsizetype>(value, -1, INT_MAX)); }

QAccessibleInterface* createTextBoxAccessible(const QString& key, QObject* object)
{
    // Qt asks its factories by class name; nullptr for any other class lets it go on to the next
    // factory.
    if (key == QLatin1String(TextBox::staticMetaObject.className()))
        if (auto* box = qobject_cast<TextBox*>(object))
            return new TextBoxAccessible(box);
    return nullptr;
}

} // namespace

TextBoxAccessible::TextBoxAccessible(TextBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

void TextBoxAccessible::install()
{
    // The initializer of a local static runs once, so repeated calls do not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(createTextBoxAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// The cast holds because the constructor accepts nothing but a TextBox.
TextBox* TextBoxAccessible::box() const { return static_cast<TextBox*>(widget()); }

QAccessible::State TextBoxAccessible::state() const
{
    // General flags such as focus come from the widget. The role is EditableText, so readOnly is
    // what tells clients that the text cannot be changed.
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString TextBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box()->Text();
    return QAccessibleWidget::text(t);
}

void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The class has two bases and void* loses the type, so the pointer must be converted to the
    // text interface first; a plain this would point at the wrong base.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void TextBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // The box has a single selection, index 0. For another index, or with nothing selected, both
    // offsets stay 0.
    if (selectionIndex != 0 || box()->SelLength() == 0)
        return;
    *startOffset = toInt(box()->SelStart());
    *endOffset = toInt(box()->SelStart() + box()->SelLength());
}

int TextBoxAccessible::selectionCount() const { return box()->SelLength() > 0 ? 1 : 0; }

void TextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    // With one selection at most, adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->setSelection(-1, -1);
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Negative offsets must stop here because the box gives them a meaning of its own: a negative
    // start removes the selection and a negative end stands for the end of the text.
    if (selectionIndex != 0 || startOffset < 0 || endOffset < 0)
        return;
    const qsizetype size = box()->Text().size();
    box()->setSelection(
        std::min<qsizetype>(startOffset, size), std::min<qsizetype>(endOffset, size));
}

int TextBoxAccessible::cursorPosition() const { return toInt(box()->caretIndex()); }

void TextBoxAccessible::setCursorPosition(int position)
{
    // Start and end are equal, so this leaves an empty selection with the caret at the position.
    if (position >= 0)
        setSelection(0, position, position);
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    const QString& all = box()->textLayout().text();
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
    // A negative end means the end of the text: in a text of 10 units, 4 and -1 give the last six.
    // A reversed range gives an empty string.
    const qsizetype end
        = endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, 0, all.size());
    return start < end ? all.mid(start, end - start) : QString();
}

TextBoxAccessible::Range TextBoxAccessible::segmentAt(
    qsizetype offset, QAccessible::TextBoundaryType type) const
{
    const TextBoxLayout& layout = box()->textLayout();
    const QString& all = layout.text();
    const qsizetype size = all.size();
    // An offset equal to the size is valid, as the caret can stand after the last character.
    if (offset < 0 || offset > size)
        return {};
    if (type == QAccessible::NoBoundary)
        return { 0, size };
    if (type == QAccessible::LineBoundary || type == QAccessible::SentenceBoundary
        || type == QAccessible::ParagraphBoundary) {
        const qsizetype line = layout.lineOfPosition(offset);
        // Unlike TextBoxLayout::lineEnd, this end includes the line break. In "ab\ncd" the line at
        // offset 1 runs from 0 to 3.
        const qsizetype lineEnd = line + 1 < layout.lineCount() ? layout.lineStart(line + 1) : size;
        if (type != QAccessible::LineBoundary)
            return { layout.lineStart(line), lineEnd };
        const TextBoxLayout::Row row = layout.row(layout.rowOfPosition(offset));
        // Only the last row of a line takes in the line break; earlier rows end at the wrap. Rows
        // thus join without gaps, which stepping to the next or previous segment relies on.
        return { row.start, row.lastOfLine ? lineEnd : row.end };
    }
    if (offset == size)
        return { size, size };
    const qsizetype start = layout.snap(offset);
    // A word segment is the whole run of one class around the offset, so spaces form segments too:
    // offset 3 in "ab  cd" gives 2 to 4. Units of class Other are not joined.
    if (type == QAccessible::WordBoundary) {
        const UnitClass kind = classOf(all.at(start));
        if (kind != UnitClass::Other) {
            qsizetype first = start;
            qsizetype last = start;
            while (first > 0 && classOf(all.at(first - 1)) == kind)
                --first;
            while (last < size && classOf(all.at(last)) == kind)
                ++last;
            return { first, last };
        }
    }
    // Stepping through the layout keeps a CR LF pair or a surrogate pair in one segment.
    return { start, layout.nextPosition(start) };
}

QString TextBoxAccessible::textWithOffsets(Range range, int* startOffset, int* endOffset) const
{
    *startOffset = toInt(range.start);
    *endOffset = toInt(range.end);
    // The offsets are already written, so an empty or invalid range still reports its bounds.
    if (range.start < 0 || range.start >= range.end)
        return QString();
    return box()->textLayout().text().mid(range.start, range.end - range.start);
}

QString TextBoxAccessible::textAtOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    return textWithOffsets(segmentAt(offset, boundaryType), startOffset, endOffset);
}

QString TextBoxAccessible::textBeforeOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    const Range here = segmentAt(offset, boundaryType);
    // Nothing precedes the first segment, which gives 0, 0; an invalid offset gives -1, -1.
    // Otherwise the unit just before this segment lies in the previous one: for words in "ab cd",
    // offset 3 leads to the space at 2.
    if (here.start <= 0)
        return textWithOffsets(
            { here.start < 0 ? -1 : 0, here.start < 0 ? -1 : 0 }, startOffset, endOffset);
    return textWithOffsets(segmentAt(here.start - 1, boundaryType), startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(
    int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
{
    const Range here = segmentAt(offset, boundaryType);
    const qsizetype size = box()->textLayout().text().size();
    // After the last segment comes an empty range at the end of the text; an invalid offset gives
    // -1, -1.
    if (here.start < 0 || here.end >= size)
        return textWithOffsets(
            { here.start < 0 ? -1 : size, here.start < 0 ? -1 : size }, startOffset, endOffset);
    return textWithOffsets(segmentAt(here.end, boundaryType), startOffset, endOffset);
}

int TextBoxAccessible::characterCount() const { return toInt(box()->textLayout().text().size()); }

QRect TextBoxAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset > box()->textLayout().text().size())
        return QRect();
    // The box answers in viewport coordinates, while the accessibility interface expects screen
    // coordinates.
    const QRect local = box()->characterRect(offset);
    return QRect(box()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int TextBoxAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = box()->viewport()->mapFromGlobal(point);
    if (!box()->viewport()->rect().contains(local))
        return -1;
    return toInt(box()->characterAt(local));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    Q_UNUSED(endIndex);
    if (startIndex < 0 || startIndex > box()->textLayout().text().size())
        return;
    const qsizetype row = box()->textLayout().rowOfPosition(startIndex);
    // The view stays put if the row is already visible; otherwise that row is asked for as the top
    // one.
    const qsizetype top = box()->firstVisibleRow();
    if (row < top || row >= top + box()->visibleRows())
        box()->verticalScrollBar()->setValue(toInt(row));
}

QString TextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run without attributes of its own: the whole text.
    const qsizetype size = box()->textLayout().text().size();
    if (offset < 0 || offset > size) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = toInt(size);
    return QString();
}

} // namespace entiform
