// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "WrapEncoded.h"

#include <gtest/gtest.h>

#include <string>

using namespace entiform;

namespace {

// The text to wrap is already made of character references; wrapping adds only what surrounds it.
struct WrapCase {
    const char* name;
    std::u16string encoded;
    // 1 is a link, 2 a mail link, 3 and 4 the same two written by a script.
    std::int16_t item;
    // Chooses only how the mail prefix is spelled, decimal or hexadecimal. Items 1 and 3 have no
    // prefix, so there it leaves no trace in the result.
    std::int16_t radix;
    std::u16string expected;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapEncodedCase : public testing::TestWithParam<WrapCase> { };

TEST_P(WrapEncodedCase, Wraps)
{
    const auto& c = GetParam();
    EXPECT_EQ(WrapEncoded(c.encoded, c.item, c.radix), c.expected);
}

const std::u16string kAbDecimal = u"&#97;&#98;";
const std::u16string kAbHex = u"&#x61;&#x62;";
// Three references of 5 units make 15, an odd length. The hexadecimal text below has 18, an even
// one, so the script rows can test both ways of halving.
const std::u16string kAbcDecimal = u"&#97;&#98;&#99;";
const std::u16string kAbcHex = u"&#x61;&#x62;&#x63;";

// In the mail rows the references 109, 97, 105, 108, 116, 111 and 58 spell "mailto:". They stand
// in the address only, not in the text shown. Empty input still gives the complete tags, and a
// <br> goes into the address unchanged.
const WrapCase kLinks[] = {
    { "LinkDecimal", kAbDecimal, 1, 10, u"<a href=\"&#97;&#98;\">&#97;&#98;</a>" },
    { "LinkHex", kAbHex, 1, 16, u"<a href=\"&#x61;&#x62;\">&#x61;&#x62;</a>" },
    { "MailLinkHex", kAbHex, 2, 16,
        u"<a href=\"&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;&#x3A;&#x61;&#x62;\">&#x61;&#x62;</a>" },
    { "MailLinkDecimal", kAbDecimal, 2, 10,
        u"<a href=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;&#97;&#98;\">&#97;&#98;</a>" },
    { "EmptyLink", u"", 1, 10, u"<a href=\"\"></a>" },
    { "EmptyMailLinkDecimal", u"", 2, 10,
        u"<a href=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;\"></a>" },
    { "EmptyMailLinkHex", u"", 2, 16,
        u"<a href=\"&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;&#x3A;\"></a>" },
    { "LineBreaksKept", u"&#97;<br>\r\n&#98;", 1, 10,
        u"<a href=\"&#97;<br>\r\n&#98;\">&#97;<br>\r\n&#98;</a>" },
};
INSTANTIATE_TEST_SUITE_P(Links, WrapEncodedCase, testing::ValuesIn(kLinks),
    [](const auto& test) { return std::string(test.param.name); });

// The script holds the text in two halves cut by units, with the odd unit in the second: 15 units
// give 7 and 8, and a single unit gives 0 and 1. A cut may fall inside a reference or between CR
// and LF; s1+s2 puts it together again. The mail prefix stays outside the halves, so it does not
// shift the cut.
const WrapCase kScripts[] = {
    { "ScriptDecimalOddLength", kAbcDecimal, 3, 10,
        u"<script Language = \"JavaScript\">\r\n"
        u"s1=\"&#97;&#\";\r\n"
        u"s2=\"98;&#99;\";\r\n"
        u"document.write('<a href=\"'+s1+s2+'\">'+s1+s2+'</a>');\r\n"
        u"</script>" },
    { "ScriptHexEvenLength", kAbcHex, 3, 16,
        u"<script Language = \"JavaScript\">\r\n"
        u"s1=\"&#x61;&#x\";\r\n"
        u"s2=\"62;&#x63;\";\r\n"
        u"document.write('<a href=\"'+s1+s2+'\">'+s1+s2+'</a>');\r\n"
        u"</script>" },
    { "ScriptMailDecimal", kAbcDecimal, 4, 10,
        u"<script Language = \"JavaScript\">\r\n"
        u"s1=\"&#97;&#\";\r\n"
        u"s2=\"98;&#99;\";\r\n"
        u"document.write('<a href=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;'+s1+s2+'\">'"
        u"+s1+s2+'</a>');\r\n"
        u"</script>" },
    { "ScriptMailHex", kAbcHex, 4, 16,
        u"<script Language = \"JavaScript\">\r\n"
        u"s1=\"&#x61;&#x\";\r\n"
        u"s2=\"62;&#x63;\";\r\n"
        u"document.write('<a href=\"&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;&#x3A;'+s1+s2+'\">'"
        u"+s1+s2+'</a>');\r\n"
        u"</script>" },
    { "EmptyScript", u"", 3, 10,
        u"<script Language = \"JavaScript\">\r\n"
        u"s1=\"\";\r\n"
        u"s2=\"\";\r\n"
        u"document.write('<a href=\"'+s1+s2+'\">'+s1+s2+'</a>');\r\n"
        u"</script>" },
    { "EmptyScriptMail", u"", 4, 16,
        u"<script Language = \"JavaScript\">\r\n"
        u"s1=\"\";\r\n"
        u"s2=\"\";\r\n"
        u"document.write('<a href=\"&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;&#x3A;'+s1+s2+'\">'"
        u"+s1+s2+'</a>');\r\n"
        u"</script>" },
    { "LineBreakSplitInHalves", u"\r\n", 3, 10,
        u"<script Language = \"JavaScript\">\r\n"
        u"s1=\"\r\";\r\n"
        u"s2=\"\n\";\r\n"
        u"document.write('<a href=\"'+s1+s2+'\">'+s1+s2+'</a>');\r\n"
        u"</script>" },
    { "OneUnitGoesToSecondHalf", u"x", 3, 10,
        u"<script Language = \"JavaScript\">\r\n"
        u"s1=\"\";\r\n"
        u"s2=\"x\";\r\n"
        u"document.write('<a href=\"'+s1+s2+'\">'+s1+s2+'</a>');\r\n"
        u"</script>" },
};
// The prefix must differ from that of the links, as both suites instantiate the same fixture.
INSTANTIATE_TEST_SUITE_P(Scripts, WrapEncodedCase, testing::ValuesIn(kScripts),
    [](const auto& test) { return std::string(test.param.name); });

TEST(WrapEncoded, ItemOutsideOneToFourGivesEmptyText)
{
    // The values next to the valid range and both ends of the 16-bit type. The input is not empty,
    // so an empty result can come only from the item.
    for (std::int16_t item : std::initializer_list<std::int16_t> { -32768, -1, 0, 5, 99, 32767 }) {
        for (std::int16_t radix : std::initializer_list<std::int16_t> { 10, 16 })
            EXPECT_EQ(WrapEncoded(kAbDecimal, item, radix), u"") << "item " << item;
    }
}

} // namespace
