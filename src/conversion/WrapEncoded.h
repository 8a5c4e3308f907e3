// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace entiform {

// The wrap forms WrapEncoded takes, numbered from 1.
inline constexpr std::int16_t kWrapLink = 1;
inline constexpr std::int16_t kWrapMail = 2;
inline constexpr std::int16_t kWrapScriptLink = 3;
inline constexpr std::int16_t kWrapScriptMail = 4;

// True for the two forms that put the text into a JavaScript string.
constexpr bool isScriptWrap(std::int16_t item)
{
    return item == kWrapScriptLink || item == kWrapScriptMail;
}

// Wraps an encoded text (the result of EncodeReferences) into ready-to-paste HTML:
// item 1 a link, 2 a mail link, 3 a script link, 4 a script mail link. The radix (10 or 16) is
// the one the text was encoded with; it chooses the encoded "mailto:" prefix.
std::u16string WrapEncoded(std::u16string_view encoded, std::int16_t item, std::int16_t radix);

} // namespace entiform
