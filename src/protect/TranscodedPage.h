// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "PageEncoding.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace entiform {

// A page of an ASCII-compatible encoding as UTF-8, with the way back from an offset of the
// UTF-8 text to the page's own bytes. A byte or sequence the encoding does not define reads
// as U+FFFD, as the Encoding Standard's decoders read it.
class TranscodedPage {
public:
    TranscodedPage(std::string_view page, const PageEncoding& encoding);

    const std::string& text() const { return m_text; }
    // The offset in the page of a character that begins at offset of the text (or of the end).
    std::size_t pageOffset(std::size_t offset) const;

private:
    // Where a character of more than one byte in either ends, in the text and in the page.
    struct Anchor {
        std::size_t text;
        std::size_t page;
    };
    void add(char32_t value, std::size_t pageEnd);

    std::string m_text;
    std::vector<Anchor> m_anchors;
};

} // namespace entiform
