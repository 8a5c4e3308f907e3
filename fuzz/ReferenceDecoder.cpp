// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "ReferenceDecoder.h"

#include <cstdint>

namespace entiform {

namespace {

// Turns a text made only of numeric references and line breaks back into UTF-16 in one pass from
// left to right. Each turn of the loop in decodeReferences consumes one break or one reference,
// with i at the first unread unit. The number is built through digitValue, mapped to its character
// by htmlCodePoint and written as one or two units by appendCodePoint. The first thing that fits
// neither form ends the pass and discards what was decoded.
char32_t htmlCodePoint(std::uint64_t value)
{
    static constexpr char16_t c1[32] = {
        0x20AC,
        0x0081,
        0x201A,
        0x0192,
        0x201E,
        0x2026,
        0x2020,
        0x2021,
        0x02C6,
        0x2030,
        0x0160,
        0x2039,
        0x0152,
        0x008D,
        0x017D,
        0x008F,
        0x0090,
        0x2018,
        0x2019,
        0x201C,
        0x201D,
        0x2022,
        0x2013,
        0x2014,
        0x02DC,
        0x2122,
        0x0161,
        0x203A,
        0x0153,
        0x009D,
        0x017E,
        0x0178,
    };
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    // 0x80 gives index 0 (U+20AC) and 0x9F index 31, the last entry.
    if (value >= 0x80 && value <= 0x9F)
        return c1[value - 0x80];
    return static_cast<char32_t>(value);
}

void appendCodePoint(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    // Leaves 20 bits, ten for each half: U+1F600 becomes 0xF600, written as 0xD800 + 0x3D and
    // 0xDC00 + 0x200.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

int digitValue(char16_t c, int radix)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (radix == 16 && c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (radix == 16 && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

std::optional<std::u16string> decodeReferences(std::u16string_view in, bool brBeforeBreaks)
{
    std::u16string out;
    std::size_t i = 0;
    const std::u16string_view br = u"<br>\r\n";
    while (i < in.size()) {
        if (brBeforeBreaks && in.substr(i, br.size()) == br) {
            out += u"\r\n";
            i += br.size();
            continue;
        }
        // With brBeforeBreaks a bare CR LF falls through to the "&#" test and is refused, so a
        // break without its "<br>" is noticed.
        if (!brBeforeBreaks && in.substr(i, 2) == u"\r\n") {
            out += u"\r\n";
            i += 2;
            continue;
        }
        if (in.substr(i, 2) != u"&#")
            return std::nullopt;
        i += 2;
        int radix = 10;
        if (i < in.size() && (in[i] == u'x' || in[i] == u'X')) {
            radix = 16;
            ++i;
        }
        std::uint64_t value = 0;
        std::size_t digits = 0;
        for (; i < in.size(); ++i, ++digits) {
            const int d = digitValue(in[i], radix);
            if (d < 0)
                break;
            // Stops growing once above 0x10FFFF, so a reference of any length is consumed without
            // overflow and htmlCodePoint still sees it as too large.
            if (value <= 0x10FFFF)
                value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
        }
        if (digits == 0 || i == in.size() || in[i] != u';')
            return std::nullopt;
        ++i;
        appendCodePoint(out, htmlCodePoint(value));
    }
    return out;
}

} // namespace entiform
