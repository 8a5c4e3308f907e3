// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace entiform {

// One character of a page's text with the source bytes it came from: [begin, end) of the page.
// A literal character is its own UTF-8 bytes (a CR LF is one line feed); the characters of a
// reference share the reference's bytes.
struct SourceChar {
    char32_t value;
    std::size_t begin;
    std::size_t end;
    bool literal;
};

enum class SourceContext {
    Text, // text and RCDATA: every reference is decoded
    Attribute, // a legacy name without ";" before "=" or a letter or digit stays as written
};

// Decodes the page's bytes [begin, end), which must be valid UTF-8, as HTML decodes
// character data in the context: references to their characters, CR LF and lone CR to LF.
// Appends to out.
void decodeSource(std::string_view page, std::size_t begin, std::size_t end, SourceContext context,
    std::vector<SourceChar>& out);

// The bytes [begin, end) as literal characters, as raw text holds them.
void readRawSource(
    std::string_view page, std::size_t begin, std::size_t end, std::vector<SourceChar>& out);

// The values alone.
std::u32string sourceValues(const std::vector<SourceChar>& chars);

} // namespace entiform
