// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EmojiHighlighter.h"

#include "EmojiText.h"

namespace entiform {

EmojiHighlighter::EmojiHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
    , m_format(emojiCharFormat())
{
}

void EmojiHighlighter::setTextFamily(const QString& family)
{
    const QTextCharFormat format = emojiCharFormat(family);
    if (format == m_format)
        return;
    m_format = format;
    rehighlight();
}

void EmojiHighlighter::highlightBlock(const QString& text)
{
    for (const QTextLayout::FormatRange& range : emojiFormatRanges(text, m_format))
        setFormat(range.start, range.length, range.format);
}

} // namespace entiform
