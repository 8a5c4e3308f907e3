// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ParsedPage.h"

#include "DeclaredCharset.h"

#include <algorithm>
#include <gumbo.h>
#include <iterator>
#include <utility>

namespace entiform {

namespace {

// The raw-text elements: their text holds no reference.
bool isRawTextTag(GumboTag tag)
{
    // noscript is listed although gumbo can build elements inside it. Its place passes down to
    // that whole subtree, so attribute values in there become raw too.
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_NOSCRIPT:
        return true;
    default:
        return false;
    }
}

// The value of an element's attribute, or null.
const char* attribute(const GumboElement& element, const char* name)
{
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? found->value : nullptr;
}

// HTML's five whitespace characters. std::isspace would also accept a vertical tab, which does not
// end an unquoted value.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// A node still to be visited, with the place it inherits from its ancestors. An empty place means
// that references are decoded there.
struct Pending {
    const GumboNode* node;
    std::string_view place; // set inside a raw-text element or noscript
};

} // namespace

// The parsed views of the spans point into gumbo's tree, so they are valid only as long as this
// object. The bytes of page must stay in place during construction, since gumbo reports source
// pieces as pointers into them.
ParsedPage::ParsedPage(std::string_view page, std::size_t offset)
    : m_page(page)
    , m_offset(offset)
{
    GumboOptions options = kGumboDefaultOptions;
    // Nothing here reads parse errors, so gumbo need not store them.
    options.max_errors = 0;
    if (page.size() <= kArenaPageBytes) {
        m_arena = std::make_unique<ParseArena>();
        options.allocator = &ParseArena::allocateFor;
        options.deallocator = &ParseArena::deallocateFor;
        // gumbo passes this pointer back as the first argument of both callbacks, and allocateFor
        // casts it to the arena.
        options.userdata = m_arena.get();
    }
    m_output = gumbo_parse_with_options(&options, page.data() + offset, page.size() - offset);
    collect();
}

// The options given to gumbo here must name the deallocator that matches the parse. Without an
// arena the parse kept the default one.
ParsedPage::~ParsedPage()
{
    // In an arena the whole tree goes with it; else gumbo frees it node by node.
    if (!m_arena)
        gumbo_destroy_output(&kGumboDefaultOptions, m_output);
}

// Walks the tree depth first with a stack of its own, so deeply nested markup cannot exhaust the
// call stack. The spans are then sorted, freed of duplicates and corrected for noscript.
void ParsedPage::collect()
{
    const char* const base = m_page.data() + m_offset;
    const char* const limit = m_page.data() + m_page.size();
    // A span the parser reports, if it lies inside the page.
    auto add = [&](SpanKind kind, const char* data, std::size_t length, std::string_view parsed,
                   std::string_view place) {
        // Nodes that the parser made up may have no source text. The length is compared with the
        // bytes that remain, because data + length could run past the end of the buffer. An empty
        // span at the very end is accepted.
        if (!data || data < base || data > limit || length > static_cast<std::size_t>(limit - data))
            return;
        const auto begin = static_cast<std::size_t>(data - m_page.data());
        m_spans.push_back({ kind, begin, begin + length, parsed, place });
    };

    std::vector<std::size_t> noscriptStarts;
    std::vector<Pending> pending { { m_output->document, {} } };
    while (!pending.empty()) {
        const Pending current = pending.back();
        pending.pop_back();
        const GumboNode* node = current.node;
        const GumboVector* children = nullptr;
        std::string_view childPlace = current.place;
        switch (node->type) {
        case GUMBO_NODE_DOCUMENT:
            children = &node->v.document.children;
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboElement& element = node->v.element;
            // The place is not checked, so a meta element inside noscript counts as a declaration
            // as well.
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
                // The quotes are cut off: a quoted value of 7 bytes becomes the 5 bytes between
                // them. The length test keeps a lone quote from passing as both the opening and
                // the closing one.
                if (length >= 2 && (data[0] == '"' || data[0] == '\'')
                    && data[length - 1] == data[0]) {
                    ++data;
                    length -= 2;
                } else {
                    // An unquoted value that begins with a reference: gumbo's span begins
                    // after it, so it is taken back to the "=".
                    const char* start = data;
                    while (start > base && start[-1] != '=' && !isSpace(start[-1]))
                        --start;
                    // For href=&#109;ailto: the walk goes back six bytes to the '&' and the length
                    // grows by six. With any other first character gumbo's span is kept.
                    if (start < data && *start == '&') {
                        length += static_cast<std::size_t>(data - start);
                        data = start;
                    }
                }
                // The element's own attributes go by the place around it: those of a script
                // element outside raw text are ordinary attribute values, though its content is
                // raw.
                add(current.place.empty() ? SpanKind::Attribute : SpanKind::Raw, data, length,
                    a->value, current.place);
            }
            // Elements that the parser inserted have no original tag and so no position in the
            // page. The offset kept is the one just after the ">", counted from the start of
            // m_page like the spans.
            if (element.tag_namespace == GUMBO_NAMESPACE_HTML && element.tag == GUMBO_TAG_NOSCRIPT
                && element.original_tag.data) {
                const char* tagEnd = element.original_tag.data + element.original_tag.length;
                if (tagEnd >= base && tagEnd <= limit)
                    noscriptStarts.push_back(static_cast<std::size_t>(tagEnd - m_page.data()));
            }
            // The outermost raw element wins: a style element inside noscript keeps the place
            // "noscript".
            if (current.place.empty() && isRawTextTag(element.tag))
                childPlace = gumbo_normalized_tagname(element.tag);
            children = &element.children;
            break;
        }
        case GUMBO_NODE_TEXT:
            add(current.place.empty() ? SpanKind::Text : SpanKind::Raw,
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
            // Pushed last to first, so that they are popped in document order, which is also the
            // order of m_charsets.
            for (unsigned i = children->length; i-- > 0;)
                pending.push_back({ static_cast<const GumboNode*>(children->data[i]), childPlace });
        }
    }
    // Tree order is not always page order: the parser moves misplaced content out of a table, for
    // example. Sorting also brings equal ranges together, as std::unique needs.
    std::sort(m_spans.begin(), m_spans.end(), [](const PageSpan& a, const PageSpan& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
    });
    m_spans.erase(std::unique(m_spans.begin(), m_spans.end(),
                      [](const PageSpan& a, const PageSpan& b) {
                          return a.begin == b.begin && a.end == b.end;
                      }),
        m_spans.end());
    markNoscript(std::move(noscriptStarts));
}

// Works on the page's bytes rather than the tree: it collects end tags, builds sorted ranges that
// do not overlap, and turns each span that touches one into a raw span.
void ParsedPage::markNoscript(std::vector<std::size_t> starts)
{
    if (starts.empty())
        return;
    // Every end tag of noscript, in one pass.
    std::vector<std::size_t> endTags;
    static constexpr std::string_view kName = "noscript";
    for (std::size_t p = m_page.find("</", starts.front()); p != std::string_view::npos;
         p = m_page.find("</", p + 2)) {
        const std::string_view after = m_page.substr(p + 2, kName.size());
        const std::size_t next = p + 2 + kName.size();
        // Setting bit 0x20 makes the comparison ignore case. The character after the name must end
        // it, so "</noscript >" counts, but "</noscripts>" and a tag cut off by the end of the
        // page do not.
        if (after.size() == kName.size()
            && std::equal(after.begin(), after.end(), kName.begin(),
                [](char a, char b) { return (a | 0x20) == b; })
            && next < m_page.size()
            && std::string_view("\t\n\f\r />").find(m_page[next]) != std::string_view::npos)
            endTags.push_back(p);
    }
    // Each start tag's raw text runs to the first end tag after it; overlapping ones merge.
    std::sort(starts.begin(), starts.end());
    struct Range {
        std::size_t begin;
        std::size_t end;
    };
    std::vector<Range> ranges;
    for (const std::size_t start : starts) {
        // Without an end tag the range runs to the end of the page. With starts 10 and 30 and end
        // tags 50 and 90, both starts stop at 50 and merge into the range 10 to 50.
        const auto end = std::lower_bound(endTags.begin(), endTags.end(), start);
        const std::size_t stop = end != endTags.end() ? *end : m_page.size();
        if (!ranges.empty() && start <= ranges.back().end)
            ranges.back().end = std::max(ranges.back().end, stop);
        else
            ranges.push_back({ start, stop });
    }
    for (PageSpan& span : m_spans) {
        if (span.kind == SpanKind::Raw)
            continue;
        // The last range that begins before the span ends.
        const auto after = std::upper_bound(ranges.begin(), ranges.end(), span.end,
            [](std::size_t offset, const Range& range) { return offset <= range.begin; });
        // Since the ranges are sorted and apart, an earlier one cannot reach the span if this one
        // does not. With the range 10 to 50, a span 40 to 60 becomes raw as a whole, while a span
        // 50 to 60 keeps its kind.
        if (after != ranges.begin() && std::prev(after)->end > span.begin) {
            span.kind = SpanKind::Raw;
            span.place = "noscript";
        }
    }
}

} // namespace entiform
