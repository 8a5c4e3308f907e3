// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EncoderModel.h"

#include <cstdio>

namespace entiform {

namespace {

// Produces the expected encoder output by the most direct route. modelEncode walks the text once
// and turns each unit or surrogate pair into a numeric reference, while modelWrap puts a text that
// is already encoded into a link or script template and calls modelEncode itself for the mailto
// prefix. Nothing is kept between calls.
std::u16string ascii(const char* text)
{
    std::u16string out;
    for (; *text; ++text)
        out.push_back(static_cast<char16_t>(*text));
    return out;
}

std::u16string reference(std::uint32_t value, int radix)
{
    // Room enough: a 32-bit value has at most 10 decimal digits.
    char digits[16];
    std::snprintf(digits, sizeof digits, radix == 16 ? "%X" : "%u", static_cast<unsigned>(value));
    return ascii(radix == 16 ? "&#x" : "&#") + ascii(digits) + u";";
}

} // namespace

std::u16string modelEncode(std::u16string_view text, int radix, bool lineBreakFlag)
{
    std::u16string out;
    if (radix != 10 && radix != 16)
        return out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint32_t unit = text[i];
        // 0x110000 is above any UTF-16 unit, so at the end of the text neither the LF test nor the
        // low surrogate test can match.
        const std::uint32_t next = i + 1 < text.size() ? text[i + 1] : 0x110000;
        if (unit == 13 && next == 10) {
            out += lineBreakFlag ? u"<br>\r\n" : u"\r\n";
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
            // For D83D DE00 this is 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, written as
            // "&#128512;" in decimal.
            out += reference(0x10000 + (unit - 0xD800) * 0x400 + (next - 0xDC00), radix);
            ++i;
        } else {
            // Lone surrogates and a CR or LF outside a CR LF pair end up here too; a lone LF
            // becomes "&#10;".
            out += reference(unit, radix);
        }
    }
    return out;
}

std::u16string modelWrap(std::u16string_view encoded, int item, int radix)
{
    const std::u16string e(encoded);
    const std::u16string mail = modelEncode(u"mailto:", radix, false);
    // With an odd length the second half is longer: 5 units give 2 and 3. The cut may fall inside
    // a reference, which the script mends by joining s1+s2.
    const std::u16string s1 = e.substr(0, e.size() / 2);
    const std::u16string s2 = e.substr(e.size() / 2);
    const std::u16string script = u"<script Language = \"JavaScript\">\r\n"
                                  u"s1=\""
        + s1 + u"\";\r\ns2=\"" + s2 + u"\";\r\ndocument.write('<a href=\"";
    const std::u16string scriptEnd = u"'+s1+s2+'\">'+s1+s2+'</a>');\r\n</script>";
    switch (item) {
    case 1:
        return u"<a href=\"" + e + u"\">" + e + u"</a>";
    case 2:
        return u"<a href=\"" + mail + e + u"\">" + e + u"</a>";
    case 3:
        return script + scriptEnd;
    case 4:
        return script + mail + scriptEnd;
    default:
        return {};
    }
}

} // namespace entiform
