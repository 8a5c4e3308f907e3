// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "WrapEncoded.h"

#include <initializer_list>

namespace entiform {

namespace {

constexpr std::u16string_view kMailPrefixDecimal = u"&#109;&#97;&#105;&#108;&#116;&#111;&#58;";
constexpr std::u16string_view kMailPrefixHex = u"&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;&#x3A;";

constexpr std::u16string_view kLinkStart = u"<a href=\"";
constexpr std::u16string_view kLinkMiddle = u"\">";
constexpr std::u16string_view kLinkEnd = u"</a>";
constexpr std::u16string_view kScriptStart = u"<script Language = \"JavaScript\">";
constexpr std::u16string_view kFirstHalfStart = u"s1=\"";
constexpr std::u16string_view kSecondHalfStart = u"s2=\"";
constexpr std::u16string_view kHalfEnd = u"\";";
constexpr std::u16string_view kWriteStart = u"document.write('<a href=\"";
// The names s1 and s2 must match those assigned in kFirstHalfStart and kSecondHalfStart.
constexpr std::u16string_view kWriteEnd = u"'+s1+s2+'\">'+s1+s2+'</a>');";
constexpr std::u16string_view kScriptEnd = u"</script>";
constexpr std::u16string_view kLineBreak = u"\r\n";

// "mailto:" encoded in the radix; an unknown radix has no prefix, as it has no encoding.
std::u16string_view mailPrefix(std::int16_t radix)
{
    if (radix == 10)
        return kMailPrefixDecimal;
    if (radix == 16)
        return kMailPrefixHex;
    // With an empty prefix the mail forms come out the same as the plain link forms.
    return {};
}

std::u16string join(std::initializer_list<std::u16string_view> pieces)
{
    // The lengths are summed first so that the result is allocated once, however large the encoded
    // text is.
    std::size_t length = 0;
    for (auto piece : pieces)
        length += piece.size();
    std::u16string result;
    result.reserve(length);
    for (auto piece : pieces)
        result.append(piece);
    return result;
}

// Builds a script that holds the text in two string variables and writes the link from their sum.
// The text goes between double quotes as it is, so it must already be free of raw double quotes,
// backslashes and line breaks.
std::u16string scriptLink(std::u16string_view encoded, std::u16string_view prefix)
{
    // Counted in UTF-16 units, so the cut can fall inside a reference: "&#109;" becomes "&#1" and
    // "09;". The script joins the halves before the browser parses them as HTML. With an odd
    // length the second half is one unit longer.
    const std::size_t half = encoded.size() / 2;
    const std::u16string_view first = encoded.substr(0, half);
    const std::u16string_view second = encoded.substr(half);
    return join(
        { kScriptStart, kLineBreak, kFirstHalfStart, first, kHalfEnd, kLineBreak, kSecondHalfStart,
            second, kHalfEnd, kLineBreak, kWriteStart, prefix, kWriteEnd, kLineBreak, kScriptEnd });
}

} // namespace

std::u16string WrapEncoded(std::u16string_view encoded, std::int16_t item, std::int16_t radix)
{
    switch (item) {
    case kWrapLink:
        return join({ kLinkStart, encoded, kLinkMiddle, encoded, kLinkEnd });
    case kWrapMail:
        // The prefix goes into the href only; the visible text stays the bare address.
        return join({ kLinkStart, mailPrefix(radix), encoded, kLinkMiddle, encoded, kLinkEnd });
    case kWrapScriptLink:
        return scriptLink(encoded, {});
    case kWrapScriptMail:
        return scriptLink(encoded, mailPrefix(radix));
    default:
        // An unknown item gives an empty string, not the unwrapped text.
        return {};
    }
}

} // namespace entiform
