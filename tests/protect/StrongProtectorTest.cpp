// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "StrongProtector.h"
#include "PageProtector.h"
#include "SourceDecoder.h"
#include "Utf8Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace entiform;

namespace {

// Returns the page with the edits of the stronger protection applied. Only the radix of the
// references can be chosen, 10 or 16 in these tests; the other settings keep their defaults.
std::string strong(std::string_view page, std::int16_t radix = 10)
{
    ProtectSettings settings;
    settings.radix = radix;
    return applyEdits(page, protectPageStrongly(page, settings).edits);
}

// The page with every reference decoded, as text decodes them.
std::string decoded(std::string_view page)
{
    std::vector<SourceChar> chars;
    // Treats the whole page as text, tags and attribute values included. Comments and percent
    // escapes are not references, so they stay visible in the result, which is what the cases
    // compare.
    decodeSource(page, 0, page.size(), SourceContext::Text, chars);
    std::string out;
    // The values are code points, so one beyond ASCII has to be written as UTF-8 again.
    for (const SourceChar& c : chars)
        appendUtf8(out, c.value);
    return out;
}

struct StrongCase {
    const char* name;
    std::string page;
    std::string expected; // with every reference decoded
};

void PrintTo(const StrongCase& c, std::ostream* os) { *os << c.name; }

class StrongEditCase : public testing::TestWithParam<StrongCase> { };

// Checks three things: the decoded result, that a second run finds nothing to add, and that the
// default protection leaves the stronger form alone. Without the second, each run could put in
// another comment or escape the percent signs again.
TEST_P(StrongEditCase, WritesTheStrongerForm)
{
    const StrongCase& c = GetParam();
    const std::string once = strong(c.page);
    EXPECT_EQ(decoded(once), c.expected) << once;
    EXPECT_EQ(strong(once), once) << "a second run changed it";
    // The default run takes the stronger form as protected.
    EXPECT_EQ(applyEdits(once, protectPage(once, {}).edits), once);
}

// The expected text has its references decoded, so it shows only what the stronger form adds. In
// text that is an empty comment before the "@"; in a mailto address it is a percent escape for
// each byte, so U+00E9 becomes "%C3%A9". An escape already there stays single: "a%2Bb" gives
// "%61%2B%62", not "%252B". In HeaderAddresses the cc address is escaped too, while the "&amp;" of
// the page reads as "&".
const StrongCase kCases[] = {
    { "Text", "<p>mail a@b.co.</p>\n", "<p>mail a<!---->@b.co.</p>\n" },
    { "TwoInOneText", "<p>a@b.co, c@d.org</p>\n", "<p>a<!---->@b.co, c<!---->@d.org</p>\n" },
    // The comment ends the first address, and "b.c@d.org" is one too.
    { "AddressAfterAnAddress", "<p>a@b.c@d.org</p>\n", "<p>a<!---->@b.c<!---->@d.org</p>\n" },
    { "AlreadyProtected", "<p>&#97;&#64;&#98;&#46;&#99;&#111;</p>\n", "<p>a<!---->@b.co</p>\n" },
    { "MailtoPercentEncoded", "<a href=\"mailto:a@b.co\">x</a>\n",
        "<a href=\"mailto:%61%40%62%2E%63%6F\">x</a>\n" },
    { "EscapesKept", "<a href='MailTo:a%2Bb@c.de?subject=Hi%20you'>x</a>\n",
        "<a href='MailTo:%61%2B%62%40%63%2E%64%65?subject=Hi%20you'>x</a>\n" },
    { "HeaderAddresses", "<a href=mailto:a@b.co?cc=c@d.org&amp;body=x>x</a>\n",
        "<a href=mailto:%61%40%62%2E%63%6F?cc=%63%40%64%2E%6F%72%67&body=x>x</a>\n" },
    { "NonAsciiAsUtf8", "<a href=\"mailto:\xC3\xA9@b.co\">x</a>\n",
        "<a href=\"mailto:%C3%A9%40%62%2E%63%6F\">x</a>\n" },
    { "OtherAttributesAsBefore", "<p title=\"a@b.co\">x</p>\n", "<p title=\"a@b.co\">x</p>\n" },
    // A comment there would be shown as it is.
    { "TitleAndTextareaAsBefore", "<title>a@b.co</title><textarea>c@d.org</textarea>\n",
        "<title>a@b.co</title><textarea>c@d.org</textarea>\n" },
    { "RawTextUntouched", "<script>a@b.co</script><!--a@b.co-->\n",
        "<script>a@b.co</script><!--a@b.co-->\n" },
};
INSTANTIATE_TEST_SUITE_P(Pages, StrongEditCase, testing::ValuesIn(kCases),
    [](const auto& test) { return std::string(test.param.name); });

TEST(StrongProtector, EveryAddressCharacterIsAReference)
{
    // Compares the raw result, which the decoded cases cannot do. In the link the percent escape
    // comes first and the references after it: "c" becomes "%63", whose three characters are then
    // written as "&#x25;&#x36;&#x33;". The scheme is written as references too, but without
    // percent escapes.
    const std::string once = strong("<p>a@b.co <a href=\"mailto:c@d.org\">x</a></p>", 16);
    EXPECT_EQ(once,
        "<p>&#x61;<!---->&#x40;&#x62;&#x2E;&#x63;&#x6F; <a href=\""
        "&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;&#x3A;"
        "&#x25;&#x36;&#x33;&#x25;&#x34;&#x30;&#x25;&#x36;&#x34;&#x25;&#x32;&#x45;"
        "&#x25;&#x36;&#x46;&#x25;&#x37;&#x32;&#x25;&#x36;&#x37;\">x</a></p>");
}

TEST(StrongProtector, FindsWhatOnlyTheStrongerFormChanges)
{
    // The first address is readable, the second protected by references alone.
    const std::string page = "<p>a@b.co</p>\n<p>&#99;&#64;&#100;&#46;&#111;&#114;&#103;</p>\n"
                             "<a href=\"mailto:a@b.co\">x</a>";
    ProtectSettings settings;
    settings.findUnreachable = true;
    const ProtectedPage result = protectPageStrongly(page, settings);
    // Fatal, because the lines below index the findings.
    ASSERT_EQ(result.findings.size(), 3u);
    EXPECT_EQ(result.findings[0].offset, page.find("a@b.co"));
    EXPECT_EQ(result.findings[0].address, "a@b.co");
    // The offset points into the source, at the "&" of the first reference, which is byte 17 here,
    // while the address is given decoded. For the link below it points at the scheme and not at
    // the address.
    EXPECT_EQ(result.findings[1].offset, page.find("&#99;"));
    EXPECT_EQ(result.findings[1].address, "c@d.org");
    EXPECT_EQ(result.findings[2].offset, page.find("mailto:"));
    // Counts the second address as well: references alone do not suffice for the stronger form.
    EXPECT_EQ(readableCount(result.findings), 3u);
}

TEST(StrongProtector, SkippedPagesStaySkipped)
{
    // The explicit length keeps the zero byte in the page, and that byte is what makes the outcome
    // Binary. No edits may come with it, so applying the result changes nothing.
    const ProtectedPage result = protectPageStrongly(std::string("<p>a@b.co\0", 11), {});
    EXPECT_EQ(result.outcome, PageOutcome::Binary);
    EXPECT_TRUE(result.edits.empty());
}

} // namespace
