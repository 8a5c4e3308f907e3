// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "SpanEdits.h"

#include "ReferenceFormat.h"
#include "Utf8Sequence.h"

#include <algorithm>

namespace entiform {

namespace {

bool isNameCharacter(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')
        || c == U'#';
}

// Characters the parser may replace (by U+FFFD) or drop when they stand as they are, and line
// breaks, which it normalises: they stay as written, so that a reference never changes them.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c & 0xFFFE) == 0xFFFE
        || (c >= 0xFDD0 && c <= 0xFDEF);
}

// \uXXXX, or a surrogate pair of them.
std::size_t writeJsonEscape(char32_t value, char* out)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto unit = [&](unsigned u, char* at) {
        at[0] = '\\';
        at[1] = 'u';
        for (int i = 0; i < 4; ++i)
            at[2 + i] = kDigits[(u >> (12 - 4 * i)) & 0xF];
    };
    if (value < 0x10000) {
        unit(value, out);
        return 6;
    }
    const char32_t offset = value - 0x10000;
    unit(0xD800 + (offset >> 10), out);
    unit(0xDC00 + (offset & 0x3FF), out + 6);
    return 12;
}

} // namespace

std::size_t matchedText(const std::vector<SourceChar>& chars, std::string_view parsed)
{
    const auto* const start = reinterpret_cast<const unsigned char*>(parsed.data());
    const auto* p = start;
    const auto* const end = p + parsed.size();
    for (const SourceChar& c : chars) {
        if (p == end) {
            if (c.value == 0)
                continue;
            return std::string_view::npos;
        }
        const std::size_t length = std::max<std::size_t>(utf8SequenceLength(*p), 1);
        if (static_cast<std::size_t>(end - p) < length)
            return std::string_view::npos;
        const char32_t value = length == 1 ? char32_t { *p } : decodeUtf8Sequence(p, length);
        if (value == c.value || (value == 0xFFFD && isControl(c.value))) {
            p += length;
            continue;
        }
        if (c.value != 0)
            return std::string_view::npos;
    }
    return static_cast<std::size_t>(p - start);
}

bool sameText(const std::vector<SourceChar>& chars, std::string_view parsed)
{
    return matchedText(chars, parsed) == parsed.size();
}

std::size_t SpanEdits::size() const { return m_marked.size(); }

void SpanEdits::truncate(std::size_t size) { m_marked.resize(std::min(size, m_marked.size())); }

void SpanEdits::mark(const SourceChar& c, bool json)
{
    m_marked.push_back({ c.begin, c.end, c.value, json });
}

bool SpanEdits::encodeJson(const std::vector<SourceChar>& chars, TextRange range)
{
    bool any = false;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        if (chars[i].literal) {
            any = true;
            mark(chars[i], true);
        }
    }
    return any;
}

bool SpanEdits::encode(const std::vector<SourceChar>& chars, TextRange range)
{
    bool any = false;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        if (!chars[i].literal || isControl(chars[i].value))
            continue;
        any = true;
        mark(chars[i]);
    }
    // Inside the range a reference or a marked "&" ends every name, so only a name that runs
    // into its first character matters.
    const std::size_t first = range.begin;
    if (!any || !chars[first].literal || isControl(chars[first].value))
        return any;
    std::size_t j = first;
    while (j > 0 && chars[j - 1].literal && chars[j - 1].end == chars[j].begin
        && isNameCharacter(chars[j - 1].value))
        --j;
    if (j > 0 && chars[j - 1].literal && chars[j - 1].value == U'&'
        && chars[j - 1].end == chars[j].begin)
        mark(chars[j - 1]);
    return any;
}

std::vector<PageEdit> SpanEdits::render(std::int16_t radix, std::optional<ReferenceMix> mix)
{
    // Sorted in place: a copy would cost as much again as all that is marked.
    std::vector<Marked>& marked = m_marked;
    std::sort(marked.begin(), marked.end(), [](const Marked& a, const Marked& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
    });
    std::vector<PageEdit> edits;
    std::size_t last = 0; // end of the last character taken
    char reference[std::max<std::size_t>(kMaxReferenceLength, 12)];
    for (const Marked& c : marked) {
        if (!edits.empty() && c.begin < last)
            continue; // the same character again, or one that overlaps it
        if (edits.empty() || c.begin != last)
            edits.push_back({ c.begin, c.begin, {} });
        if (c.json) {
            edits.back().replacement.append(reference, writeJsonEscape(c.value, reference));
        } else {
            const int chosen = mix ? mix->nextRadix() : radix;
            edits.back().replacement.append(reference, writeReference(c.value, chosen, reference));
        }
        edits.back().end = c.end;
        last = c.end;
    }
    return edits;
}

} // namespace entiform
