// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>

namespace entiform {

// Texts of a given number of UTF-16 characters: short lines of Latin and Japanese joined with
// CR LF, or the same characters as one line.
QString manyLines(qsizetype characters);
QString singleLine(qsizetype characters);

} // namespace entiform
