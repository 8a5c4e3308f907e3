// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "AddressPattern.h"

namespace entiform {

namespace {

// Finds e-mail addresses in decoded text and recognises mailto: values. findAddresses goes from
// one "@" to the next, lets localPartStart walk back and domainEnd walk forward from it, and keeps
// the range when both sides yield something. The character tests decide what either walk may
// cross; both helpers report failure by returning the position they were given.
bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool inRange(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

// A character of another script, as the pattern above takes it.
bool isScriptCharacter(char32_t c)
{
    if (c < 0xC0 || c > 0x10FFFF || c == 0xD7 || c == 0xF7 || c == 0xFEFF || c == 0xFFFD)
        return false;
    return !inRange(c, 0x2000, 0x2BFF) && !inRange(c, 0x3000, 0x303F) && !inRange(c, 0xD800, 0xDFFF)
        && !inRange(c, 0xFE30, 0xFE4F) && !inRange(c, 0xFF00, 0xFF0F) && !inRange(c, 0xFF1A, 0xFF20)
        && !inRange(c, 0xFF3B, 0xFF40) && !inRange(c, 0xFF5B, 0xFF65);
}

bool isAtomCharacter(char32_t c)
{
    if (isAsciiLetter(c) || isAsciiDigit(c))
        return true;
    if (c < 0x80)
        return std::u32string_view(U"!#$%*+^_`{|}~-").find(c) != std::u32string_view::npos;
    return isScriptCharacter(c);
}

bool isLabelCharacter(char32_t c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == U'-' || isScriptCharacter(c);
}

bool isSpace(char32_t c) { return c <= U' '; }

// Start of the local part that ends before the "@" at at, or at when there is none.
std::size_t localPartStart(std::u32string_view text, std::size_t at)
{
    std::size_t start = at;
    // A dot is crossed only with an atom character on both sides, so "a..b@" gives just "b" and a
    // dot right before the "@" gives nothing.
    while (start > 0) {
        const char32_t c = text[start - 1];
        if (isAtomCharacter(c)) {
            --start;
        } else if (c == U'.' && start < at && text[start] != U'.' && start >= 2
            && isAtomCharacter(text[start - 2])) {
            --start;
        } else {
            break;
        }
    }
    return start;
}

// End of the domain that begins at start, or start when there is none. Labels after the last
// one that begins with a letter ("example.org.1") are not part of it: a harvester's pattern
// still finds the address before them.
std::size_t domainEnd(std::u32string_view text, std::size_t start)
{
    std::size_t end = start; // of the last label that may end the domain
    std::size_t labels = 0;
    std::size_t p = start;
    for (;;) {
        const std::size_t label = p;
        while (p < text.size() && isLabelCharacter(text[p]))
            ++p;
        if (p == label || text[label] == U'-')
            break;
        // Hyphens that end the text ("u@example.com--") are not part of the address.
        const bool hyphens = text[p - 1] == U'-';
        while (text[p - 1] == U'-')
            --p;
        ++labels;
        const char32_t first = text[label];
        if (labels >= 2 && (isAsciiLetter(first) || isScriptCharacter(first)))
            end = p;
        if (hyphens || p + 1 >= text.size() || text[p] != U'.' || !isLabelCharacter(text[p + 1]))
            break;
        ++p;
    }
    return end;
}

} // namespace

std::vector<TextRange> findAddresses(std::u32string_view text)
{
    std::vector<TextRange> found;
    std::size_t from = 0;
    for (std::size_t at = text.find(U'@', from); at != std::u32string_view::npos;
         at = text.find(U'@', from)) {
        from = at + 1;
        std::size_t start = localPartStart(text, at);
        if (!found.empty() && start < found.back().end)
            start = found.back().end;
        if (start == at || text[start] == U'.')
            continue;
        const std::size_t end = domainEnd(text, at + 1);
        if (end == at + 1)
            continue;
        found.push_back({ start, end });
        // A domain holds no "@", so going on from its end skips none.
        from = end;
    }
    return found;
}

std::optional<TextRange> mailtoUrl(std::u32string_view value)
{
    static constexpr std::u32string_view kScheme = U"mailto:";
    std::size_t begin = 0;
    while (begin < value.size() && isSpace(value[begin]))
        ++begin;
    if (value.size() - begin < kScheme.size())
        return std::nullopt;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const char32_t c = value[begin + i];
        // Only letters are folded: setting the same bit in U+001A would make it a ":" and let it
        // match the scheme.
        const char32_t lower = isAsciiLetter(c) ? (c | 0x20) : c;
        if (lower != kScheme[i])
            return std::nullopt;
    }
    std::size_t end = value.size();
    // The scheme ends in ":", which is no space, so a bare "mailto:" is still returned whole.
    while (end > begin && isSpace(value[end - 1]))
        --end;
    return TextRange { begin, end };
}

} // namespace entiform
