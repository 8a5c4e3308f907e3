// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "MarkupBudget.h"

#include <algorithm>
#include <array>

namespace entiform {

namespace {

// Scans a page once from start to end and reports the first limit it breaks, without building a
// tree. Each "<" turns out to begin a comment, an end tag, a start tag or plain text, and the
// position only moves forward, so the work grows with the page's length. The two name lists decide
// which start tags add nothing to the count of open elements and whose content is skipped.
bool isLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Whether two tag names are the same, letters in any case.
bool sameName(std::string_view a, std::string_view b)
{
    // Bit 0x20 tells upper from lower case for letters only: without the isLetter test, "[" (0x5B)
    // and "{" (0x7B) would be equal too.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return x == y
            || (isLetter(x) && static_cast<char>(x | 0x20) == static_cast<char>(y | 0x20));
    });
}

// Void elements, and those whose end tag the parser implies when the next one starts.
bool opensNoLevel(std::string_view name)
{
    static constexpr std::array<std::string_view, 34> kNames = { "area", "base", "br", "col",
        "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr", "param", "keygen",
        "basefont", "bgsound", "frame", "image", "isindex", "p", "li", "dt", "dd", "option",
        "optgroup", "tr", "td", "th", "rb", "rt", "rp", "rtc", "colgroup" };
    return std::any_of(kNames.begin(), kNames.end(),
        [&](std::string_view known) { return sameName(name, known); });
}

// Elements whose text holds no tag, up to their end tag.
bool isRawText(std::string_view name)
{
    static constexpr std::array<std::string_view, 8> kNames
        = { "script", "style", "xmp", "textarea", "title", "iframe", "noembed", "noframes" };
    return std::any_of(kNames.begin(), kNames.end(),
        [&](std::string_view known) { return sameName(name, known); });
}

} // namespace

std::string markupOverBudget(std::string_view page)
{
    std::size_t open = 0;
    std::size_t p = 0;
    while ((p = page.find('<', p)) != std::string_view::npos) {
        ++p;
        if (page.substr(p, 3) == "!--") {
            const std::size_t end = page.find("-->", p + 3);
            // A comment left open takes the rest of the page, and the next find then ends the
            // loop.
            p = end == std::string_view::npos ? page.size() : end + 3;
            continue;
        }
        const bool endTag = p < page.size() && page[p] == '/';
        if (endTag)
            ++p;
        // As in "a < b" or "<!doctype html>": nothing is counted and the search goes on from p.
        if (p >= page.size() || !isLetter(page[p]))
            continue;
        const std::size_t nameBegin = p;
        while (p < page.size() && !isSpace(page[p]) && page[p] != '/' && page[p] != '>')
            ++p;
        const std::string_view name = page.substr(nameBegin, p - nameBegin);
        // The attributes: names after spaces, values quoted or not, up to ">".
        std::size_t attributes = 0;
        bool selfClosing = false;
        while (p < page.size() && page[p] != '>') {
            const char c = page[p];
            if (c == '"' || c == '\'') {
                // Skipped whole, since a ">" inside quotes does not end the tag.
                const std::size_t close = page.find(c, p + 1);
                p = close == std::string_view::npos ? page.size() : close + 1;
                continue;
            }
            // An attribute is counted at its first character, the one after a space: <a href="x"
            // id="y"> gives 2. The index p - 1 is in range, as the name has at least one letter.
            if (!isSpace(c) && c != '=' && c != '/' && isSpace(page[p - 1]))
                ++attributes;
            selfClosing = c == '/' && p + 1 < page.size() && page[p + 1] == '>';
            ++p;
        }
        // Tested before the branch for end tags, so these are held to the limit too; exactly 10000
        // attributes pass.
        if (attributes > kMaxAttributes)
            return "an element with more than " + std::to_string(kMaxAttributes) + " attributes";
        if (endTag) {
            // With nothing open the count stays at zero; being unsigned, it would otherwise wrap
            // round to a huge number.
            open -= open != 0 && !opensNoLevel(name) ? 1 : 0;
            continue;
        }
        if (isRawText(name)) {
            // To its end tag, in any case.
            std::size_t q = p;
            while ((q = page.find("</", q)) != std::string_view::npos
                && !sameName(page.substr(q + 2, name.size()), name)) {
                q += 2;
            }
            p = q == std::string_view::npos ? page.size() : q;
            continue;
        }
        // The increment comes last, so it runs only for tags that open a level; the 10001st open
        // element is the first reported.
        if (!selfClosing && !opensNoLevel(name) && ++open > kMaxOpenElements)
            return "elements nested more than " + std::to_string(kMaxOpenElements) + " deep";
    }
    return {};
}

} // namespace entiform
