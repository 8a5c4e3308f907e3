// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace entiform {

// A plain model of the encoder, written from the rules and not from the encoder's code: one
// reference per code point of a surrogate pair or per other unit, CR LF kept (with "<br>" in
// front when asked), decimal or upper-case hexadecimal, nothing for any other radix.
std::u16string modelEncode(std::u16string_view text, int radix, bool lineBreakFlag);

// The wrapper templates of items 1 to 4 around an encoded text; empty for any other item.
std::u16string modelWrap(std::u16string_view encoded, int item, int radix);

} // namespace entiform
