// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "ParseArena.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct GumboInternalOutput;

namespace entiform {

enum class SpanKind {
    Text, // character data whose references HTML decodes (also title and textarea)
    Attribute, // an attribute value without its quotes
    Raw, // where no reference is decoded: scripts, styles, comments, CDATA
    Json, // the text of a script of JSON, where no reference is decoded but JSON's escapes are
};

// A piece of the page as the parser saw it: the bytes [begin, end) of the page.
struct PageSpan {
    SpanKind kind;
    std::size_t begin;
    std::size_t end;
    std::string_view parsed; // the parser's decoded text, for Text and Attribute
    std::string_view place; // for Raw and Json: the element or construct that holds it
};

// A page parsed by gumbo, and the spans of its text, attribute values and raw text in page
// order, each inside the page, without duplicates (cloned elements report spans twice).
// noscript is markup, as every reader without scripts reads it; the script and style of SVG
// and MathML are markup too.
class ParsedPage {
public:
    // Parses page from offset on (after a byte order mark); the spans are offsets of page.
    ParsedPage(std::string_view page, std::size_t offset);
    ~ParsedPage();
    ParsedPage(const ParsedPage&) = delete;
    ParsedPage& operator=(const ParsedPage&) = delete;
    ParsedPage(ParsedPage&&) = delete;
    ParsedPage& operator=(ParsedPage&&) = delete;

    const std::vector<PageSpan>& spans() const { return m_spans; }
    // The encodings the page's meta elements declare, as written.
    const std::vector<std::string>& declaredCharsets() const { return m_charsets; }

    // Pages up to this size are parsed in an arena (about ten times their size at most).
    static constexpr std::size_t kArenaPageBytes = std::size_t { 16 } << 20;

private:
    void collect();

    std::string_view m_page;
    std::size_t m_offset;
    std::unique_ptr<ParseArena> m_arena; // for pages up to kArenaPageBytes, else malloc
    GumboInternalOutput* m_output;
    std::vector<PageSpan> m_spans;
    std::vector<std::string> m_charsets;
};

} // namespace entiform
