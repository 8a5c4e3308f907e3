// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <cstdint>

namespace entiform {

// The encoder and the wrappers on QStrings, without copies of the (large) results.
QString encodeText(const QString& text, std::int16_t radix, bool lineBreakFlag);
QString wrapText(const QString& encoded, std::int16_t item, std::int16_t radix);

} // namespace entiform
