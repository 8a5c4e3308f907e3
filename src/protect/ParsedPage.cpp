// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ParsedPage.h"

#include "DeclaredCharset.h"
#include "JsonStrings.h"

#include <algorithm>
#include <gumbo.h>
#include <utility>

namespace entiform {

namespace {

// The raw-text elements: their text holds no reference.
bool isRawTextTag(GumboTag tag)
{
    // Title, textarea and noscript are absent on purpose: HTML decodes references in the first
    // two, and noscript is parsed as markup, so their text stays open to edits.
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_PLAINTEXT:
        return true;
    default:
        return false;
    }
}

// The value of an element's attribute, or null.
const char* attribute(const GumboElement& element, const char* name)
{
    // Null means the attribute is absent; one written without a value gives an empty string
    // instead.
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? found->value : nullptr;
}

// HTML's own whitespace set, free of the locale, unlike std::isspace, which also takes the
// vertical tab.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// A node still to visit, with what it inherits from its parent. An empty place means that
// references are decoded there.
struct Pending {
    const GumboNode* node;
    std::string_view place; // set inside a raw-text element
    bool json = false; // inside a script of JSON
};

} // namespace

// Only views are kept: the page's bytes must outlive this object, and the parsed texts of the
// spans point into gumbo's tree, so they end with it.
ParsedPage::ParsedPage(std::string_view page, std::size_t offset)
    : m_page(page)
    , m_offset(offset)
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    // An arena gives nothing back before the parse is dropped, so larger pages use gumbo's default
    // allocator, which frees as it goes.
    if (page.size() <= kArenaPageBytes) {
        m_arena = std::make_unique<ParseArena>();
        // Both functions are replaced together: the default deallocator would call free on a
        // pointer into an arena block.
        options.allocator = &ParseArena::allocateFor;
        options.deallocator = &ParseArena::deallocateFor;
        options.userdata = m_arena.get();
    }
    // Parsing starts after the byte order mark, but gumbo's pointers still lead into the page's
    // own buffer, which lets collect turn them into offsets.
    m_output = gumbo_parse_with_options(&options, page.data() + offset, page.size() - offset);
    collect();
}

ParsedPage::~ParsedPage()
{
    // In an arena the whole tree goes with it; else gumbo frees it node by node.
    if (!m_arena)
        gumbo_destroy_output(&kGumboDefaultOptions, m_output);
}

// Walks the tree with a stack of its own instead of recursion, so deeply nested markup cannot
// exhaust the call stack.
void ParsedPage::collect()
{
    const char* const base = m_page.data() + m_offset;
    const char* const limit = m_page.data() + m_page.size();
    // A span the parser reports, if it lies inside the page.
    auto add = [&](SpanKind kind, const char* data, std::size_t length, std::string_view parsed,
                   std::string_view place) {
        // Nodes the parser made up have no source bytes. The length is compared with what is left,
        // not added to the pointer, which could run past the buffer.
        if (!data || data < base || data > limit || length > static_cast<std::size_t>(limit - data))
            return;
        // Counted from the page's start, not from base: after a 3-byte mark, the parser's byte 5
        // is offset 8.
        const auto begin = static_cast<std::size_t>(data - m_page.data());
        m_spans.push_back({ kind, begin, begin + length, parsed, place });
    };

    std::vector<Pending> pending { { m_output->document, {} } };
    while (!pending.empty()) {
        // A copy, because pop_back destroys the entry and later pushes may move the others.
        const Pending current = pending.back();
        pending.pop_back();
        const GumboNode* node = current.node;
        const GumboVector* children = nullptr;
        std::string_view childPlace = current.place;
        // Not inherited, unlike the place: a script's text is its direct child, so one level is
        // enough.
        bool childJson = false;
        switch (node->type) {
        case GUMBO_NODE_DOCUMENT:
            children = &node->v.document.children;
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboElement& element = node->v.element;
            if (element.tag == GUMBO_TAG_META)
                if (auto charset = metaCharset(attribute(element, "charset"),
                        attribute(element, "http-equiv"), attribute(element, "content")))
                    m_charsets.push_back(*charset);
            for (unsigned i = 0; i < element.attributes.length; ++i) {
                const auto* a = static_cast<const GumboAttribute*>(element.attributes.data[i]);
                const GumboStringPiece& value = a->original_value;
                if (!value.data || value.data == a->original_name.data)
                    continue; // no value: gumbo gives the name
                const char* data = value.data;
                std::size_t length = value.length;
                // The minimum of 2 keeps a lone quote from counting as both ends. A quoted value
                // of 5 bytes becomes 3, starting one byte later.
                if (length >= 2 && (data[0] == '"' || data[0] == '\'')
                    && data[length - 1] == data[0]) {
                    ++data;
                    length -= 2;
                } else {
                    // An unquoted value that begins with a reference: gumbo's span begins
                    // after it, so it is taken back to the "=".
                    const char* start = data;
                    // For title=&#97;bc the span starts at "bc"; going back 5 bytes to "&" makes
                    // its length 7. For a plain value right after "=" the loop does not move.
                    while (start > base && start[-1] != '=' && !isSpace(start[-1]))
                        --start;
                    if (start < data && *start == '&') {
                        length += static_cast<std::size_t>(data - start);
                        data = start;
                    }
                }
                // The place is the one around the element, so the attributes of a script tag
                // itself are still editable.
                add(current.place.empty() ? SpanKind::Attribute : SpanKind::Raw, data, length,
                    a->value, current.place);
            }
            // The namespace matters: in SVG and MathML, script and style are markup whose
            // references are decoded.
            if (current.place.empty() && element.tag_namespace == GUMBO_NAMESPACE_HTML
                && isRawTextTag(element.tag)) {
                childPlace = gumbo_normalized_tagname(element.tag);
                const char* type = attribute(element, "type");
                childJson = element.tag == GUMBO_TAG_SCRIPT && type && isJsonScriptType(type);
            }
            children = &element.children;
            break;
        }
        case GUMBO_NODE_TEXT:
            // Json is tested first because a script of JSON has a place as well.
            add(current.json                ? SpanKind::Json
                    : current.place.empty() ? SpanKind::Text
                                            : SpanKind::Raw,
                node->v.text.original_text.data, node->v.text.original_text.length,
                node->v.text.text, current.place);
            break;
        case GUMBO_NODE_CDATA:
            add(SpanKind::Raw, node->v.text.original_text.data, node->v.text.original_text.length,
                {}, "CDATA");
            break;
        case GUMBO_NODE_COMMENT:
            add(SpanKind::Raw, node->v.text.original_text.data, node->v.text.original_text.length,
                {}, "comment");
            break;
        case GUMBO_NODE_WHITESPACE:
            break; // nothing to find
        }
        if (children) {
            // Pushed backwards so that the first child is popped first; the declared encodings
            // thus come out in document order.
            for (unsigned i = children->length; i-- > 0;)
                pending.push_back(
                    { static_cast<const GumboNode*>(children->data[i]), childPlace, childJson });
        }
    }
    // Tree order is not page order, since the parser moves misplaced nodes, such as text inside a
    // table. Ordering by both bounds also puts duplicates side by side, as std::unique needs.
    std::sort(m_spans.begin(), m_spans.end(), [](const PageSpan& a, const PageSpan& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
    });
    // Only the bounds count: 10-20, 10-20 and 10-25 leave two spans.
    m_spans.erase(std::unique(m_spans.begin(), m_spans.end(),
                      [](const PageSpan& a, const PageSpan& b) {
                          return a.begin == b.begin && a.end == b.end;
                      }),
        m_spans.end());
}

} // namespace entiform
