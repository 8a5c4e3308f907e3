// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EmojiHighlighter.h"

#include "EmojiText.h"

namespace entiform {

EmojiHighlighter::EmojiHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

void EmojiHighlighter::highlightBlock(const QString& text)
{
    for (const QTextLayout::FormatRange& range : emojiFormatRanges(text))
        setFormat(range.start, range.length, range.format);
}

} // namespace entiform
