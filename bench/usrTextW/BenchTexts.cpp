// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "BenchTexts.h"

namespace entiform {

namespace {

// Builds texts of an exact length in UTF-16 units from one repeated Latin and Japanese phrase,
// with or without CR LF after each numbered piece.
const QString kWords
    = QStringLiteral("The quick brown fox いろはにほへと jumps over 文字参照 the dog");

QString build(qsizetype characters, bool breaks)
{
    QString text;
    text.reserve(characters);
    int line = 0;
    while (text.size() < characters) {
        // Pads the number to six digits: the first piece starts "000001: ".
        text += QStringLiteral("%1: ").arg(++line, 6, 10, QLatin1Char('0'));
        text += kWords;
        if (breaks)
            text += QStringLiteral("\r\n");
    }
    // May cut the last piece anywhere, even between CR and LF.
    text.truncate(characters);
    return text;
}

} // namespace

QString manyLines(qsizetype characters) { return build(characters, true); }
QString singleLine(qsizetype characters) { return build(characters, false); }

} // namespace entiform
