// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace entiform {

// Turns a text into HTML numeric character references, decimal ("&#65;") for radix 10 or
// hexadecimal ("&#x41;", upper-case digits) for radix 16. A well-formed surrogate pair gives one
// reference to its code point; every other UTF-16 unit gives one reference of its own. CR LF pairs
// stay line breaks, with "<br>" in front of each when lineBreakFlag is set. Any other radix gives
// an empty text.
std::u16string EncodeReferences(std::u16string_view text, std::int16_t radix, bool lineBreakFlag);

// The same encoding for callers that keep the result in a string type of their own, without a
// copy: encodedTextLength gives its exact length (0 for another radix), and encodeReferencesInto
// writes it to out, which must have room (capacity units) for that length plus kEncodeSlackUnits
// units (the units past the length are scratch). Returns the length written. Builds with
// checked writes (debug, sanitizers, fuzzing) stop the program with a message before a store
// past capacity, and when the written length is not the computed one.
inline constexpr std::size_t kEncodeSlackUnits = 8;
std::size_t encodedTextLength(std::u16string_view text, std::int16_t radix, bool lineBreakFlag);
std::size_t encodeReferencesInto(std::u16string_view text, std::int16_t radix, bool lineBreakFlag,
    char16_t* out, std::size_t capacity);

} // namespace entiform
