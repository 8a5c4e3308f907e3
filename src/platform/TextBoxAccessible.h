// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QAccessibleWidget>

namespace entiform {

class TextBox;

// What assistive technologies see of a TextBox: a read-only, multi-line text with its caret and
// selection. Offsets count UTF-16 units; lines are the rows as the box draws them. Every query
// reads only the range it answers, so large texts stay fast.
class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextBoxAccessible(TextBox* box);

    // Makes Qt's accessibility use this interface for every TextBox; safe to call repeatedly.
    static void install();

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
        int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
        int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
        int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    struct Range {
        qsizetype start = -1;
        qsizetype end = -1;
    };

    TextBox* box() const;
    // The segment of the given kind that holds offset; an empty range at the end of the text,
    // and -1, -1 outside it.
    Range segmentAt(qsizetype offset, QAccessible::TextBoundaryType type) const;
    // The text of the range, its bounds written to the two offsets.
    QString textWithOffsets(Range range, int* startOffset, int* endOffset) const;
};

} // namespace entiform
