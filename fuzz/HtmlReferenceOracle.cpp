// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "HtmlReferenceOracle.h"

#include "OracleNames.h"
#include "Utf8Model.h"

namespace entiform {

namespace {

// Through the model's UTF-16 writer, not the decoder's own UTF-8 code.
void appendCodePoint(std::string& out, unsigned long c)
{
    std::u16string units;
    if (c < 0x10000) {
        units += static_cast<char16_t>(c);
    } else {
        // For 0x1F600 the high unit is 0xD800 + (0xF600 >> 10) = 0xD83D. The low unit can skip the
        // subtraction, since 0x10000 has no bits in the low ten: 0xDC00 + 0x200 = 0xDE00.
        units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    out += modelEncodeUtf8(units);
}

// Turns the number of a reference into the code point to write. Zero, surrogates and values out of
// range become 0xFFFD, values listed in the table are replaced (0x80 gives 0x20AC), and the
// others, such as 0x81, pass unchanged.
unsigned long mapped(unsigned long value)
{
    struct Pair {
        unsigned long from, to;
    };
    static constexpr Pair kC1[] = { { 0x80, 0x20AC }, { 0x82, 0x201A }, { 0x83, 0x0192 },
        { 0x84, 0x201E }, { 0x85, 0x2026 }, { 0x86, 0x2020 }, { 0x87, 0x2021 }, { 0x88, 0x02C6 },
        { 0x89, 0x2030 }, { 0x8A, 0x0160 }, { 0x8B, 0x2039 }, { 0x8C, 0x0152 }, { 0x8E, 0x017D },
        { 0x91, 0x2018 }, { 0x92, 0x2019 }, { 0x93, 0x201C }, { 0x94, 0x201D }, { 0x95, 0x2022 },
        { 0x96, 0x2013 }, { 0x97, 0x2014 }, { 0x98, 0x02DC }, { 0x99, 0x2122 }, { 0x9A, 0x0161 },
        { 0x9B, 0x203A }, { 0x9C, 0x0153 }, { 0x9E, 0x017E }, { 0x9F, 0x0178 } };
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    for (const Pair& pair : kC1) {
        if (pair.from == value)
            return pair.to;
    }
    return value;
}

int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Ends the number; a letter does so in decimal too, so "&#12a" is read as 12 followed by "a".
    return -1;
}

// A number after "&#" at text[at]; returns the bytes it takes, 0 when there are no digits.
std::size_t number(std::string_view text, std::size_t at, std::string& out)
{
    std::size_t i = at;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;
    const std::size_t digits = i;
    unsigned long value = 0;
    while (i < text.size() && digitValue(text[i], hex) >= 0) {
        value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digitValue(text[i], hex));
        // Capping after each digit prevents overflow however long the number is: the next step
        // gives at most 0x110000 * 16 + 15. The capped value stays out of range, so mapped still
        // returns 0xFFFD.
        if (value > 0x10FFFF)
            value = 0x110000;
        ++i;
    }
    // "&#;" and "&#x;" write nothing here, and the caller then copies the "&" as plain text.
    if (i == digits)
        return 0;
    // The semicolon is optional but belongs to the reference when present: for "&#65;" the
    // function returns 3, and the caller moves on by 2 + 3 = 5 bytes.
    if (i < text.size() && text[i] == ';')
        ++i;
    appendCodePoint(out, mapped(value));
    return i - at;
}

} // namespace

std::string decodeHtmlReferences(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Copying byte by byte is fine in UTF-8, because the byte of "&" does not occur inside a
        // multi-byte character.
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '#') {
            if (const std::size_t taken = number(text, i + 2, out)) {
                i += 2 + taken;
                continue;
            }
            out += text[i++];
            continue;
        }
        const OracleName* best = nullptr;
        // The whole table is walked and a longer match replaces a shorter one, so the result does
        // not depend on the order of the entries.
        for (const OracleName& entry : kOracleNames) {
            if (text.substr(i + 1).starts_with(entry.name)
                && (!best || entry.name.size() > best->name.size()))
                best = &entry;
        }
        if (best) {
            // A name may stand for more than one code point.
            for (const char32_t c : best->value)
                appendCodePoint(out, c);
            i += 1 + best->name.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace entiform
