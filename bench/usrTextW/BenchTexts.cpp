// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "BenchTexts.h"

namespace entiform {

namespace {

// Builds texts of an exact length in UTF-16 units from one repeated Latin and Japanese phrase,
// with or without CR LF after each numbered piece.
const QString kWords
    = QStringLiteral("The quick brown fox いろはにほへと jumps over 文字参照 the dog");

// A ZWJ family, the flag of Japan, a thumb with a skin tone, a keycap, a heart with U+FE0F.
const QString kEmojiWords
    = QStringLiteral("The quick \U0001F468\u200D\U0001F469\u200D\U0001F467 fox "
                     "\u3044\u308D\u306F \U0001F1EF\U0001F1F5 jumps "
                     "\U0001F44D\U0001F3FD over #\uFE0F\u20E3 "
                     "\u6587\u5B57\u53C2\u7167 \u2764\uFE0F dog");

QString build(qsizetype characters, bool breaks, const QString& words = kWords)
{
    QString text;
    text.reserve(characters);
    int line = 0;
    while (text.size() < characters) {
        text += QStringLiteral("%1: ").arg(++line, 6, 10, QLatin1Char('0'));
        text += words;
        if (breaks)
            text += QStringLiteral("\r\n");
    }
    text.truncate(characters);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.back() = u' ';
    return text;
}

} // namespace

QString manyLines(qsizetype characters) { return build(characters, true); }
QString singleLine(qsizetype characters) { return build(characters, false); }
QString manyEmojiLines(qsizetype characters) { return build(characters, true, kEmojiWords); }
QString singleEmojiLine(qsizetype characters) { return build(characters, false, kEmojiWords); }

} // namespace entiform
