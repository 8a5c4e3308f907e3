// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EmojiHighlighter.h"

#include "EmojiText.h"

namespace entiform {

QTextCharFormat emojiCharFormat()
{
    QTextCharFormat format;
    const QString family = emojiFontFamily();
    if (!family.isEmpty())
        format.setFontFamilies(QStringList { family });
    format.setFontStyleStrategy(QFont::PreferDefault);
    return format;
}

EmojiHighlighter::EmojiHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
    , m_format(emojiCharFormat())
{
}

void EmojiHighlighter::highlightBlock(const QString& text)
{
    const char16_t* units = QStringView(text).utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        if (!mayStartEmoji(units[i])) {
            ++i;
            continue;
        }
        const qsizetype length = emojiSequenceLength(text, i);
        if (length > 0)
            setFormat(int(i), int(length), m_format);
        i += length > 0 ? length : 1;
    }
}

} // namespace entiform
