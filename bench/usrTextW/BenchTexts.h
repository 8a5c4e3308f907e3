#pragma once

#include <QString>

// Texts of a given number of UTF-16 characters: short lines of Latin and Japanese joined with
// CR LF, or the same characters as one line.
QString manyLines(qsizetype characters);
QString singleLine(qsizetype characters);
