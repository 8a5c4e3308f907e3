// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "AddressPattern.h"
#include "PageProtector.h"
#include "ReferenceMix.h"
#include "SourceDecoder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace entiform {

// Whether the characters decoded from a source are the parser's text (UTF-8): the same, but
// for a NUL the parser dropped and a control character it replaced by U+FFFD.
bool sameText(const std::vector<SourceChar>& chars, std::string_view parsed);
// How many bytes of parsed the characters are (as sameText takes them), from its start; npos
// when they are not its beginning.
std::size_t matchedText(const std::vector<SourceChar>& chars, std::string_view parsed);

// Gathers the literal characters to encode and turns them into edits of the page.
class SpanEdits {
public:
    // Marks the literal characters of chars[range], but for controls, noncharacters and line
    // breaks (the parser replaces or normalises those as written, not as references); false
    // when nothing is left to mark.
    // A literal "&" that a letter, digit or "#" run joins to a marked character is marked
    // too, so that no "&name" the edit ends can become a reference.
    bool encode(const std::vector<SourceChar>& chars, TextRange range);
    // Marks the literal characters of chars[range], characters of a JSON string, to be written
    // as JSON's escapes (\u0040); false when nothing is left to mark.
    bool encodeJson(const std::vector<SourceChar>& chars, TextRange range);

    // The edits in page order, each a run of marked characters that are adjacent in the source,
    // written as references in the radix or, with a mix, in the radix it draws for each (or as
    // JSON's escapes).
    // Repeated edits are dropped, and an edit that overlaps one before it.
    // Sorts what is marked.
    std::vector<PageEdit> render(std::int16_t radix, std::optional<ReferenceMix> mix);

    // How many characters are marked; truncate(size()) later takes back what was marked since.
    std::size_t size() const;
    void truncate(std::size_t size);

private:
    struct Marked {
        std::size_t begin;
        std::size_t end;
        char32_t value;
        bool json;
    };
    void mark(const SourceChar& c, bool json = false);

    std::vector<Marked> m_marked;
};

} // namespace entiform
