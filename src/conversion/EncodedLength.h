// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "ReferenceTable.h"

#include <cstddef>
#include <string_view>

namespace entiform {

// Exact length of the encoding of text in radix 10 or 16 (whose table is given), where a kept
// CR LF becomes lineBreakLength units.
std::size_t encodedLengthByTable(
    std::u16string_view text, const ReferenceTable& table, int radix, std::size_t lineBreakLength);

} // namespace entiform
