// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>

namespace entiform {

// Texts of a given number of UTF-16 characters: short lines of Latin and Japanese joined with
// CR LF, or the same characters as one line.
QString manyLines(qsizetype characters);
QString singleLine(qsizetype characters);
// The same with emoji among the words: a ZWJ family, a flag, a skin tone, a keycap and a heart
// with its presentation selector in every line. No pair is cut at the end.
QString manyEmojiLines(qsizetype characters);
QString singleEmojiLine(qsizetype characters);

} // namespace entiform
