#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace entiform {

// Wraps an encoded text (the result of EncodeReferences) into ready-to-paste HTML:
// item 1 a link, 2 a mail link, 3 a script link, 4 a script mail link. The radix (10 or 16) is
// the one the text was encoded with; it chooses the encoded "mailto:" prefix.
std::u16string WrapEncoded(std::u16string_view encoded, std::int16_t item, std::int16_t radix);

} // namespace entiform
