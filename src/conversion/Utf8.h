#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace entiform {

struct Utf8DecodeResult {
    std::u16string text; // empty when the bytes are not valid UTF-8
    // Offset of the first byte that does not start a well-formed sequence (a stray continuation
    // byte, a lead byte whose sequence is cut short, overlong, a surrogate or above U+10FFFF).
    std::optional<std::size_t> invalidOffset;
};

// Decodes UTF-8 strictly (no replacement characters): either the whole text or the offset of the
// first invalid byte. A byte order mark is an ordinary character (U+FEFF).
Utf8DecodeResult decodeUtf8(std::string_view bytes);

// Encodes UTF-16 as UTF-8. A lone surrogate, which no valid UTF-8 decodes to, is written as
// U+FFFD (EF BF BD).
std::string encodeUtf8(std::u16string_view text);

// Appends the UTF-8 bytes of a code point (below 0x110000; a surrogate is written as it is).
void appendUtf8(std::string& out, char32_t c);

} // namespace entiform
