// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

namespace entiform {

// Small UTF-16 unit tests, kept inline for the encoder's inner loops.

constexpr bool isHighSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xD800; }
constexpr bool isLowSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xDC00; }
constexpr bool isSurrogate(char16_t unit) { return (unit & 0xF800) == 0xD800; }

// The code point of a high surrogate followed by a low one.
constexpr char32_t combineSurrogates(char16_t high, char16_t low)
{
    return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10)
        + (static_cast<char32_t>(low) - 0xDC00);
}

} // namespace entiform
