#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Turns a text into HTML numeric character references, decimal ("&#65;") for radix 10 or
// hexadecimal ("&#x41;", upper-case digits) for radix 16. A well-formed surrogate pair gives one
// reference to its code point; every other UTF-16 unit gives one reference of its own. CR LF pairs
// stay line breaks, with "<br>" in front of each when lineBreakFlag is set. Any other radix gives
// an empty text.
std::u16string EncodeReferences(std::u16string_view text, std::int16_t radix, bool lineBreakFlag);
