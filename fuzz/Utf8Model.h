// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace entiform {

// A strict UTF-8 decoder written from the Unicode Standard's table of well-formed byte
// sequences (one row per range of code points, each byte within the row's bounds), for checking
// the reader. Either every code point as UTF-16, or the offset of the first byte at which no row
// matches.
struct Utf8ModelResult {
    std::u16string text;
    std::optional<std::size_t> invalidOffset;
};
Utf8ModelResult modelDecodeUtf8(std::string_view bytes);

// UTF-16 as UTF-8, a lone surrogate as U+FFFD.
std::string modelEncodeUtf8(std::u16string_view text);

} // namespace entiform
