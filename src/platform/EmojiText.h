// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QTextCharFormat>
#include <QTextLayout>

namespace entiform {

// Units of the emoji sequence that starts at pos, or 0 when none starts there: a flag (two
// regional indicators), a keycap, a subdivision flag, and a pictograph with its presentation
// selector, skin-tone modifier and any pictographs joined to it by ZWJ. A pictograph that shows
// as text by default counts only with U+FE0F or a modifier after it.
qsizetype emojiSequenceLength(QStringView text, qsizetype pos);

// Whether a code point may begin an emoji sequence; a quick test before the full one.
bool mayStartEmoji(char16_t unit);
// Whether a text may hold an emoji sequence (false only when it surely holds none).
bool mayHoldEmoji(QStringView text);

// How far a caret moves from pos: past a whole flag when a flag starts there (the text engine's
// own steps stop between its two halves), else 0 for "as the engine moves". lineStart bounds
// the look back that tells which halves pair up.
qsizetype flagLengthAfter(QStringView text, qsizetype lineStart, qsizetype pos);
qsizetype flagLengthBefore(QStringView text, qsizetype lineStart, qsizetype pos);
// Whether pos lies between the two halves of a flag.
bool splitsFlag(QStringView text, qsizetype lineStart, qsizetype pos);

// The installed colour emoji font's family, empty when there is none.
QString emojiFontFamily();

// The format an emoji sequence is drawn in: the colour emoji font, shaped even where the text's
// own font skips shaping. Text that comes to lie in it (an input method's composition next to an
// emoji) takes textFamily, when given.
QTextCharFormat emojiCharFormat(const QString& textFamily = QString());

// The emoji sequences of a line, each with the format (emojiCharFormat() when none is given);
// empty when the line has none.
QList<QTextLayout::FormatRange> emojiFormatRanges(QStringView line);
QList<QTextLayout::FormatRange> emojiFormatRanges(QStringView line, const QTextCharFormat& format);

} // namespace entiform
