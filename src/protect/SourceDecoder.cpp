// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "SourceDecoder.h"

#include "ReferenceLookup.h"
#include "Utf8Sequence.h"

#include <algorithm>

namespace entiform {

namespace {

// Turns a byte range of a page into characters that remember their source bytes, so that edits can
// be placed back in the page. decodeSource tries a reference at each "&"; the reference helpers
// return the position after what they decoded, or their start when nothing matched, and the byte
// is then read by literal. readRawSource uses literal alone. Everything is appended to out, which
// is never cleared, so several ranges can be gathered in one vector.
constexpr char32_t kTooLarge = 0x110000;
// Longer than the longest name of HTML ("CounterClockwiseContourIntegral;").
constexpr std::size_t kLongestName = 40;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlphanumeric(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isHexDigit(char c) { return isDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
// Holds only for characters isHexDigit accepts: 'B' becomes 'b', and 'b' - 'a' + 10 is 11.
unsigned hexValue(char c)
{
    return isDigit(c) ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
}

// Appends the code points of UTF-8 text, all with the same source bytes.
void appendReference(
    std::string_view utf8, std::size_t begin, std::size_t end, std::vector<SourceChar>& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const stop = p + utf8.size();
    while (p < stop) {
        // At least one byte is taken, so a byte with no sequence length cannot stall the loop.
        const std::size_t length = std::max<std::size_t>(utf8SequenceLength(*p), 1);
        const char32_t value = length == 1 ? char32_t { *p } : decodeUtf8Sequence(p, length);
        out.push_back({ value, begin, end, false });
        p += length;
    }
}

// The numeric reference at page[at] ("&#"), or the end of nothing (at) when it has no digits.
std::size_t numericReference(
    std::string_view page, std::size_t at, std::size_t end, std::vector<SourceChar>& out)
{
    std::size_t p = at + 2;
    const bool hex = p < end && (page[p] == 'x' || page[p] == 'X');
    if (hex)
        ++p;
    const std::size_t digits = p;
    char32_t value = 0;
    for (; p < end && (hex ? isHexDigit(page[p]) : isDigit(page[p])); ++p) {
        const char32_t digit = hex ? hexValue(page[p]) : unsigned(page[p] - '0');
        // Capping at each step keeps a long run of digits from wrapping around to a valid
        // character, as the cap times 16 still fits in 32 bits. "&#x41;" gives 4, then 4 * 16 + 1
        // = 65.
        value = std::min<char32_t>(value * (hex ? 16 : 10) + digit, kTooLarge);
    }
    if (p == digits)
        return at;
    // The ";" is optional; when present it belongs to the reference's bytes.
    if (p < end && page[p] == ';')
        ++p;
    out.push_back({ numericReferenceCharacter(value), at, p, false });
    return p;
}

// The named reference at page[at] ("&" and a letter or digit), or at when none is decoded.
std::size_t namedReference(std::string_view page, std::size_t at, std::size_t end,
    SourceContext context, std::vector<SourceChar>& out)
{
    std::size_t stop = at + 1;
    while (stop < end && stop - at <= kLongestName && isAlphanumeric(page[stop]))
        ++stop;
    if (stop < end && page[stop] == ';')
        ++stop;
    const std::string_view candidate = page.substr(at + 1, stop - at - 1);
    // Tries the longest name first and shortens it by one character at a time. In "&notit;" the
    // name "not" is what matches, and "it;" is left to be read as literal text.
    for (std::size_t length = candidate.size(); length > 0; --length) {
        const std::string_view name = candidate.substr(0, length);
        const NamedReference* entry = findNamedReference(name);
        if (!entry)
            continue;
        const std::size_t after = at + 1 + length;
        // Keeps a query such as "?a=1&copy=2" intact in an attribute. It gives up here and tries
        // no shorter name.
        if (context == SourceContext::Attribute && !name.ends_with(';') && after < end
            && (page[after] == '=' || isAlphanumeric(page[after])))
            return at;
        appendReference(entry->value, at, after, out);
        return after;
    }
    return at;
}

// The literal character at page[at]; returns its end.
std::size_t literal(std::string_view page, std::size_t at, std::size_t end, bool lineBreaks,
    std::vector<SourceChar>& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(page.data()) + at;
    if (*p == '\r' && lineBreaks) {
        // A CR LF at bytes 10 and 11 becomes one line feed with the range [10, 12), so later
        // offsets stay true to the page.
        const std::size_t after = at + 1 < end && page[at + 1] == '\n' ? at + 2 : at + 1;
        out.push_back({ U'\n', at, after, true });
        return after;
    }
    std::size_t length = std::max<std::size_t>(utf8SequenceLength(*p), 1);
    // Keeps the character inside the range when end falls within a sequence.
    length = std::min(length, end - at);
    const char32_t value = length == 1 ? char32_t { *p } : decodeUtf8Sequence(p, length);
    out.push_back({ value, at, at + length, true });
    return at + length;
}

} // namespace

void decodeSource(std::string_view page, std::size_t begin, std::size_t end, SourceContext context,
    std::vector<SourceChar>& out)
{
    std::size_t p = begin;
    while (p < end) {
        if (page[p] == '&' && p + 1 < end) {
            std::size_t after = p;
            if (page[p + 1] == '#')
                after = numericReference(page, p, end, out);
            else if (isAlphanumeric(page[p + 1]))
                after = namedReference(page, p, end, context, out);
            // An unchanged position means no reference was decoded, so the "&" itself is read as a
            // literal below.
            if (after != p) {
                p = after;
                continue;
            }
        }
        p = literal(page, p, end, true, out);
    }
}

void readRawSource(
    std::string_view page, std::size_t begin, std::size_t end, std::vector<SourceChar>& out)
{
    // Without line break handling a CR LF stays two characters here.
    for (std::size_t p = begin; p < end;)
        p = literal(page, p, end, false, out);
}

std::u32string sourceValues(const std::vector<SourceChar>& chars)
{
    std::u32string values;
    // One value for each entry, so an index into the string is also an index into chars.
    values.reserve(chars.size());
    for (const SourceChar& c : chars)
        values += c.value;
    return values;
}

} // namespace entiform
