// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <QTextCursor>

class QTextDocument;

namespace entiform {

// The text of an edit window's document as its host sees it: lines joined with CR LF,
// positions that count a line break as two characters, and every other character kept
// exactly (U+00A0, U+2028, NUL, lone surrogates...).
//
// The document itself turns U+2029, U+FDD0 and U+FDD1 into block or frame breaks, and its
// layout breaks the line at U+2028; such a character is kept as U+FFFD with a format property
// holding the original, and given back on the way out.
class EditBuffer {
public:
    explicit EditBuffer(QTextDocument* document);

    // Replaces the whole text in one step, without undo. CR LF, LF and CR all break lines.
    void setText(const QString& text);
    QString text() const;
    // Length with CR LF counted as two.
    qint32 length() const;
    // The text between two document positions.
    QString textBetween(int documentFrom, int documentTo) const;
    // Replaces the cursor's selection with the text (or inserts it at the cursor), as one step
    // of the document's undo.
    void insert(QTextCursor& cursor, const QString& text);
    // True when the text holds a character that insert() has to keep by substitution.
    static bool needsSubstitution(QStringView text);
    // True when typing at the cursor would take a substitute's format.
    bool atSubstitute(const QTextCursor& cursor) const;

    // Positions: the host's (CR LF = 2) and the document's (a line break = 1).
    qint32 toPosition(int documentPosition) const;
    // Clamped to the text; a position between CR and LF goes to the end of its line.
    int toDocumentPosition(qint32 position) const;

    qint32 lineCount() const;
    // First position of a line, -1 when there is no such line.
    qint32 lineStart(qint32 line) const;
    // Line of a position (clamped to the text).
    qint32 lineOf(qint32 position) const;
    // The whole line without its break; empty when there is no such line.
    QString lineText(qint32 line) const;

private:
    QString toHostText(const QString& raw, int documentFrom, int breaks) const;
    void restoreSubstitutes(QString& out, int documentFrom, int documentTo) const;

    QTextDocument* m_document;
    bool m_substituted = false;
};

} // namespace entiform
