// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EditBuffer.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <limits>

namespace entiform {

namespace {

// Translates between a QTextDocument and a host that counts a line break as two characters. A host
// position is the document position plus the number of the line it lies in, and the position
// methods convert both ways by that rule. Text goes in through setText and insert, which mark the
// characters they had to replace; on the way out toHostText widens the breaks and then restores
// the marked characters. m_substituted records that a marked character was put in since the last
// setText, so that plain documents skip the restoring.
constexpr char16_t kSubstitute = 0xFFFD;
constexpr int kOriginalProperty = QTextFormat::UserProperty + 0x2029;
constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

bool isSpecial(QChar c)
{
    const char16_t u = c.unicode();
    return u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == 0xFDD0
        || u == 0xFDD1;
}

qint32 clampToInt32(qsizetype value)
{
    return static_cast<qint32>(qMin<qsizetype>(value, std::numeric_limits<qint32>::max()));
}

} // namespace

EditBuffer::EditBuffer(QTextDocument* document)
    : m_document(document)
{
}

bool EditBuffer::needsSubstitution(QStringView text)
{
    for (QChar c : text) {
        if (isSpecial(c))
            return true;
    }
    return false;
}

bool EditBuffer::atSubstitute(const QTextCursor& cursor) const
{
    // The cursor's format is the one that typed text would take on. The flag comes first to spare
    // the format lookup in plain documents.
    return m_substituted && cursor.charFormat().hasProperty(kOriginalProperty);
}

void EditBuffer::setText(const QString& text)
{
    // Turning undo off also clears the document's history, so the old text cannot be brought back.
    // The setting itself is restored at the end.
    const bool undo = m_document->isUndoRedoEnabled();
    m_document->setUndoRedoEnabled(false);
    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    m_document->clear();
    // The emptied document holds no substitutes; insert sets the flag again when the new text
    // needs one.
    m_substituted = false;
    cursor.setPosition(0);
    insert(cursor, text);
    cursor.endEditBlock();
    m_document->setUndoRedoEnabled(undo);
}

void EditBuffer::insert(QTextCursor& cursor, const QString& text)
{
    QTextCharFormat format = cursor.charFormat();
    // Text inserted after a substitute would inherit its property, and a genuine U+FFFD in it
    // would then be read back as the wrong character.
    format.clearProperty(kOriginalProperty);
    if (!needsSubstitution(text)) {
        if (text.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(text, format);
        return;
    }
    // Deletion, plain runs and substitutes become a single undo step. "a", U+2029, "b" goes in as
    // "a", a marked U+FFFD and "b".
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    m_substituted = true;
    QTextCharFormat kept = format;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isSpecial(text[i]))
            continue;
        // There is no plain run before a special character at the start or right after another
        // one.
        if (i > start)
            cursor.insertText(text.mid(start, i - start), format);
        kept.setProperty(kOriginalProperty, static_cast<int>(text[i].unicode()));
        cursor.insertText(QString(QChar(kSubstitute)), kept);
        start = i + 1;
    }
    if (start < text.size())
        cursor.insertText(text.mid(start), format);
    cursor.endEditBlock();
}

QString EditBuffer::text() const
{
    // toRawText keeps characters such as U+00A0 that toPlainText would change.
    return toHostText(m_document->toRawText(), 0, m_document->blockCount() - 1);
}

QString EditBuffer::textBetween(int documentFrom, int documentTo) const
{
    if (documentTo < documentFrom)
        std::swap(documentFrom, documentTo);
    QTextCursor cursor(m_document);
    cursor.setPosition(documentFrom);
    cursor.setPosition(documentTo, QTextCursor::KeepAnchor);
    // The break count is known from the block numbers, so toHostText can size its result before
    // copying.
    const int breaks = m_document->findBlock(documentTo).blockNumber()
        - m_document->findBlock(documentFrom).blockNumber();
    return toHostText(cursor.selectedText(), documentFrom, breaks);
}

QString EditBuffer::toHostText(const QString& raw, int documentFrom, int breaks) const
{
    // The document holds no U+2029 of its own (see insert), so each one is a line break.
    QString out;
    if (breaks <= 0) {
        out = raw;
    } else {
        // Each separator grows from one character to two: "ab", U+2029, "c" has four characters
        // and one break, so five are reserved for "ab", CR, LF, "c".
        out = QString(raw.size() + breaks, Qt::Uninitialized);
        QChar* target = out.data();
        QStringView rest(raw);
        for (int left = breaks;; --left) {
            const qsizetype at = rest.indexOf(QChar(QChar::ParagraphSeparator));
            if (at >= 0 && left == 0) {
                // More breaks than lines: never expected, but never written past the end.
                out.truncate(target - out.constData());
                out += rest.toString().replace(
                    QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
                target = out.data() + out.size();
                break;
            }
            // The last line has no separator after it: the rest is copied and the loop ends.
            const qsizetype length = at < 0 ? rest.size() : at;
            std::copy_n(rest.data(), length, target);
            target += length;
            if (at < 0)
                break;
            *target++ = QChar(kCr);
            *target++ = QChar(kLf);
            rest = rest.sliced(at + 1);
        }
        // Drops the unused end when the text had fewer separators than breaks.
        out.truncate(target - out.constData());
    }
    if (m_substituted)
        restoreSubstitutes(out, documentFrom, documentFrom + static_cast<int>(raw.size()));
    return out;
}

void EditBuffer::restoreSubstitutes(QString& out, int documentFrom, int documentTo) const
{
    const QTextBlock first = m_document->findBlock(documentFrom);
    for (QTextBlock block = first; block.isValid() && block.position() < documentTo;
         block = block.next()) {
        // Each earlier line break in the range adds one character (LF) to the output.
        const int shift = block.blockNumber() - first.blockNumber() - documentFrom;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(kOriginalProperty))
                continue;
            const QChar original(static_cast<char16_t>(format.intProperty(kOriginalProperty)));
            const QString fragmentText = fragment.text();
            // Neighbouring substitutes of equal format share one fragment, so each character is
            // looked at.
            for (int i = 0; i < fragmentText.size(); ++i) {
                const int position = fragment.position() + i;
                // A fragment may reach beyond the range, and a character other than U+FFFD is no
                // substitute even if it carries the property.
                if (position < documentFrom || position >= documentTo
                    || fragmentText[i] != QChar(kSubstitute))
                    continue;
                // With documentFrom 10, position 14 in the second block has shift 1 - 10 = -9 and
                // lands at index 5: four characters on, plus one for the added LF.
                out[position + shift] = original;
            }
        }
    }
}

qint32 EditBuffer::length() const
{
    // characterCount includes the separator that ends the last block, hence the first -1. For "ab"
    // and "cd" on two lines it is 6, which gives 6 - 1 + 2 - 1 = 6.
    return clampToInt32(qsizetype(m_document->characterCount()) - 1 + m_document->blockCount() - 1);
}

qint32 EditBuffer::toPosition(int documentPosition) const
{
    documentPosition = qBound(0, documentPosition, m_document->characterCount() - 1);
    // With "ab" and "cd" on two lines, the "c" is at 3 in the document and at 4 for the host.
    return documentPosition + m_document->findBlock(documentPosition).blockNumber();
}

int EditBuffer::toDocumentPosition(qint32 position) const
{
    position = qBound(0, position, length());
    // The last line that starts at or before the position.
    int low = 0;
    int high = m_document->blockCount() - 1;
    while (low < high) {
        // Rounds up, because with high = low + 1 rounding down would pick low again and never end.
        const int middle = low + (high - low + 1) / 2;
        if (m_document->findBlockByNumber(middle).position() + middle <= position)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = m_document->findBlockByNumber(low);
    // A block's length includes its separator, so length - 1 is the end of the line. In "ab" CR LF
    // "cd", position 3 lies between CR and LF and gives offset min(3, 2) = 2.
    const int offset = qMin(position - block.position() - low, block.length() - 1);
    return block.position() + offset;
}

qint32 EditBuffer::lineCount() const { return m_document->blockCount(); }

qint32 EditBuffer::lineStart(qint32 line) const
{
    if (line < 0 || line >= m_document->blockCount())
        return -1;
    return m_document->findBlockByNumber(line).position() + line;
}

qint32 EditBuffer::lineOf(qint32 position) const
{
    return m_document->findBlock(toDocumentPosition(position)).blockNumber();
}

QString EditBuffer::lineText(qint32 line) const
{
    if (line < 0 || line >= m_document->blockCount())
        return QString();
    const QTextBlock block = m_document->findBlockByNumber(line);
    // Stops before the separator, so the range holds no line break.
    return textBetween(block.position(), block.position() + block.length() - 1);
}

} // namespace entiform
