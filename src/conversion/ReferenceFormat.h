// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstddef>

namespace entiform {

// Longest reference writeReference can produce: "&#1114111;" or "&#x10FFFF;".
inline constexpr std::size_t kMaxReferenceLength = 10;

// Writes the reference of a value (0 to 0x10FFFF) at out: "&#" decimal digits ";" for radix 10,
// "&#x" upper-case hexadecimal digits ";" for radix 16 (no leading zeros). Returns the number of
// units written, at most kMaxReferenceLength. The radix must be 10 or 16.
std::size_t writeReference(char32_t value, int radix, char16_t* out);
// The same reference as ASCII bytes.
std::size_t writeReference(char32_t value, int radix, char* out);

// Length of the reference writeReference would write.
std::size_t referenceLength(char32_t value, int radix);

} // namespace entiform
