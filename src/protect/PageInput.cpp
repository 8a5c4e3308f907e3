// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "PageInput.h"

#include "Utf8Stream.h"

#include <cstring>

namespace entiform {

// Tells whether a page's bytes can be parsed, and derives a seed from them. The first obstacle
// found decides the outcome, and for invalid UTF-8 the detail is its offset in decimal. The seed
// depends on the bytes alone, so the same page gives the same one.
PageCheck checkPage(std::string_view page)
{
    if (page.starts_with("\xFF\xFE"))
        return { PageOutcome::Utf16, "UTF-16LE", 0 };
    if (page.starts_with("\xFE\xFF"))
        return { PageOutcome::Utf16, "UTF-16BE", 0 };
    const std::size_t bomLength = page.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (std::memchr(page.data(), '\0', page.size()))
        return { PageOutcome::Binary, {}, bomLength };
    Utf8Stream reader;
    reader.begin();
    if (!reader.feed(page, [](char32_t) {}) || !reader.end())
        return { PageOutcome::NotUtf8, std::to_string(reader.invalidOffset()), bomLength };
    return { PageOutcome::Html, {}, bomLength };
}

std::uint64_t pageSeed(std::string_view page)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : page) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed,
        // changing the upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

} // namespace entiform
