// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EmojiHighlighter.h"

#include "EmojiText.h"

#include <QTextBlock>
#include <QTextDocument>

namespace entiform {

// Gives emoji in a document their own character format, and stays detached until they may occur.
// While detached, a connection to the document's changes scans inserted text and calls follow() on
// a candidate; once attached, the base class calls highlightBlock for changed lines. The cast to
// QObject picks the base constructor that sets only a parent; the other would attach at once.
EmojiHighlighter::EmojiHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(static_cast<QObject*>(document))
    , m_target(document)
    , m_format(emojiCharFormat())
{
    connect(document, &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        // An attached highlighter hears of changes by itself, and replaceText has already decided
        // for the text it puts in.
        if (this->document() || m_replacing || added <= 0)
            return;
        if (insertionMayHoldEmoji(from, added))
            follow();
    });
}

bool EmojiHighlighter::insertionMayHoldEmoji(int from, int added) const
{
    // A few typed characters one by one; a paste by the lines it touched.
    constexpr int kFew = 64;
    if (added <= kFew) {
        QString inserted;
        for (int i = 0; i < added; ++i)
            inserted += m_target->characterAt(from + i);
        return mayHoldEmoji(inserted);
    }
    for (QTextBlock block = m_target->findBlock(from);
         block.isValid() && block.position() <= from + added; block = block.next())
        if (mayHoldEmoji(block.text()))
            return true;
    return false;
}

void EmojiHighlighter::replaceText(QStringView text, const std::function<void()>& replace)
{
    // Settled before the text changes, so a large text without emoji is never highlighted.
    if (!mayHoldEmoji(text))
        setDocument(nullptr);
    else if (!document())
        setDocument(m_target);
    m_replacing = true;
    replace();
    m_replacing = false;
}

void EmojiHighlighter::follow()
{
    setDocument(m_target);
    rehighlight();
}

void EmojiHighlighter::setTextFamily(const QString& family)
{
    const QTextCharFormat format = emojiCharFormat(family);
    // An unchanged format spares a pass over the whole document.
    if (format == m_format)
        return;
    m_format = format;
    if (document())
        rehighlight();
}

void EmojiHighlighter::highlightBlock(const QString& text)
{
    for (const QTextLayout::FormatRange& range : emojiFormatRanges(text, m_format))
        setFormat(range.start, range.length, range.format);
}

} // namespace entiform
