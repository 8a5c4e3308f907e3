// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "PageProtector.h"
#include "StreamingDecoder.h"

#include <gtest/gtest.h>

#include <string>

using namespace entiform;

namespace {

// "a@b.co" in decimal and in hexadecimal references.
const std::string kDecimal = "&#97;&#64;&#98;&#46;&#99;&#111;";
const std::string kHex = "&#x61;&#x40;&#x62;&#x2E;&#x63;&#x6F;";

std::string protect(std::string_view page, std::int16_t radix = 10)
{
    ProtectSettings settings;
    settings.radix = radix;
    return applyEdits(page, protectPage(page, settings).edits);
}

struct EditCase {
    const char* name;
    std::string page;
    std::string expected;
    std::int16_t radix = 10;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class PageEditCase : public testing::TestWithParam<EditCase> { };

TEST_P(PageEditCase, EditsOnlyTheAddresses)
{
    const EditCase& c = GetParam();
    const std::string once = protect(c.page, c.radix);
    EXPECT_EQ(once, c.expected);
    EXPECT_EQ(protect(once, c.radix), once) << "a second run changed it";
}

const EditCase kEdits[] = {
    { "Text", "<p>mail a@b.co.</p>", "<p>mail " + kDecimal + ".</p>" },
    { "Hexadecimal", "<p>a@b.co</p>", "<p>" + kHex + "</p>", 16 },
    { "ReferencesKept", "<p>a&#x40;b&period;co</p>", "<p>&#97;&#x40;&#98;&period;&#99;&#111;</p>" },
    { "WhollyEncodedStays", "<p>" + kHex + "</p>", "<p>" + kHex + "</p>" },
    { "BytesAroundKept", "\xEF\xBB\xBF<P CLASS = 'x'>\r\n\ta@b.co &amp &copy\r\n</P>",
        "\xEF\xBB\xBF<P CLASS = 'x'>\r\n\t" + kDecimal + " &amp &copy\r\n</P>" },
    { "Attributes", "<p title='a@b.co' id=a@b.co data-x=\"a@b.co\">",
        "<p title='" + kDecimal + "' id=" + kDecimal + " data-x=\"" + kDecimal + "\">" },
    { "MailtoWhole", "<a href=\"mailto:a@b.co\">",
        "<a href=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;" + kDecimal + "\">" },
    // In an attribute "&not" before a letter stays as written; it must not become a reference
    // once the letter is one.
    { "LegacyNameBeforeTheAddress", "<p title=\"&nota@b.co\">",
        "<p title=\"&#38;&#110;&#111;&#116;" + kDecimal + "\">" },
    { "RawTextUntouched",
        "<script>a@b.co</script><style>a@b.co</style><!--a@b.co--><xmp>a@b.co</xmp>",
        "<script>a@b.co</script><style>a@b.co</style><!--a@b.co--><xmp>a@b.co</xmp>" },
    { "NoscriptAsMarkup", "<noscript><p title=a@b.co>a@b.co</noscript>",
        "<noscript><p title=" + kDecimal + ">" + kDecimal + "</noscript>" },
    { "JsonEscapes", "<script type=application/ld+json>{\"a\": \"a@b.co\"}</script>",
        "<script type=application/ld+json>{\"a\": "
        "\"\\u0061\\u0040\\u0062\\u002e\\u0063\\u006f\"}</script>" },
    { "RcdataEncoded", "<title>a@b.co</title><textarea>a@b.co</textarea>",
        "<title>" + kDecimal + "</title><textarea>" + kDecimal + "</textarea>" },
    { "ClonedElementEditedOnce", "<b title=a@b.co><p>x</b>y",
        "<b title=" + kDecimal + "><p>x</b>y" },
    { "TagsInsideTheTextSpan", "<p>a</span>@b.co", "<p>&#97;</span>&#64;&#98;&#46;&#99;&#111;" },
    { "ValuelessAttribute", "<input a@b.co disabled>", "<input a@b.co disabled>" },
    { "UnquotedValueBeginningWithAReference", "<p id=&#97;@b.co>",
        "<p id=&#97;&#64;&#98;&#46;&#99;&#111;>" },
    { "InvalidMarkupKept", "<p <b>a@b.co</p></b><</", "<p <b>" + kDecimal + "</p></b><</" },
};
INSTANTIATE_TEST_SUITE_P(Edits, PageEditCase, testing::ValuesIn(kEdits),
    [](const auto& test) { return std::string(test.param.name); });

std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

struct OutcomeCase {
    const char* name;
    std::string page;
    PageOutcome outcome;
    std::string detail;
};

class PageOutcomeCase : public testing::TestWithParam<OutcomeCase> { };

TEST_P(PageOutcomeCase, SkipsWhatIsNotUtf8Html)
{
    const OutcomeCase& c = GetParam();
    const ProtectedPage page = protectPage(c.page, {});
    EXPECT_EQ(page.outcome, c.outcome);
    EXPECT_EQ(page.detail, c.detail);
    if (c.outcome != PageOutcome::Html) {
        EXPECT_TRUE(page.edits.empty());
    }
}

const OutcomeCase kOutcomes[] = {
    { "Utf8", "<meta charset=\" UTF-8 \"><p>a@b.co", PageOutcome::Html, "" },
    { "Utf8ByContentType", "<meta http-equiv=content-type content='text/html; charset=utf8'>a@b.co",
        PageOutcome::Html, "" },
    { "Binary", std::string("<p>a@b.co\0", 10), PageOutcome::Binary, "" },
    { "NotUtf8", "<p>\xE9 a@b.co", PageOutcome::NotUtf8, "3" },
    { "CutSequenceAtTheEnd", "<p>a@b.co\xE3\x81", PageOutcome::NotUtf8, "9" },
    { "OtherCharset", "<meta charset=big5><p>a@b.co", PageOutcome::OtherCharset, "big5" },
    { "OtherCharsetByContentType",
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;charset=Shift_JIS\"><p>a@b.co",
        PageOutcome::OtherCharset, "Shift_JIS" },
    { "OtherCharsetNotUtf8", "<meta charset=gb18030><p>\xE9 a@b.co", PageOutcome::OtherCharset,
        "gb18030" },
    { "UnknownCharset", "<meta charset=klingon><p>a@b.co", PageOutcome::UnknownCharset, "klingon" },
    { "MixedCharsets", "<meta charset=utf-8><meta charset=latin1><p>a@b.co",
        PageOutcome::MixedCharsets, "utf-8', 'latin1" },
    { "ByteOrderMarkAgainstTheDeclaration", "\xEF\xBB\xBF<meta charset=latin1><p>a@b.co",
        PageOutcome::OtherCharset, "latin1" },
    { "Utf16LittleEndian", std::string("\xFF\xFE<\0p\0>\0", 8), PageOutcome::Utf16, "UTF-16LE" },
    { "Utf16BigEndian", std::string("\xFE\xFF\0<\0p\0>", 8), PageOutcome::Utf16, "UTF-16BE" },
    { "DeclaredLatin1", "<meta charset=iso-8859-1><p>\xE9 a@b.co", PageOutcome::Html, "" },
    { "NestedTooDeep", repeated("<div>", 10001) + "a@b.co", PageOutcome::OverBudget,
        "elements nested more than 10000 deep" },
    { "NestedAMillionDeep", repeated("<div><b>", 500000) + "a@b.co", PageOutcome::OverBudget,
        "elements nested more than 10000 deep" },
    { "TooManyAttributes", "<p " + repeated("a=1 ", 10001) + ">a@b.co", PageOutcome::OverBudget,
        "an element with more than 10000 attributes" },
    // Within the budget: elements closed, or whose end the parser implies, tags in scripts,
    // styles and comments, and attributes spread over elements.
    { "ManyElementsNotNested",
        repeated("<div>", 6000) + repeated("</DIV>", 6000) + repeated("<p><li><td><br>", 20000)
            + "<script>" + repeated("<div>", 10001) + "</SCRIPT><!--" + repeated("<b>", 10001)
            + "-->" + repeated("<i a=1 b='<c d>' e></i>", 10001) + "a@b.co",
        PageOutcome::Html, "" },
};
INSTANTIATE_TEST_SUITE_P(Outcomes, PageOutcomeCase, testing::ValuesIn(kOutcomes),
    [](const auto& test) { return std::string(test.param.name); });

// A page of an ASCII-compatible encoding keeps its bytes; an address is read in the encoding,
// so that each of its letters becomes a reference to the character it stands for.
const EditCase kEncodings[] = {
    { "Latin1", "<meta charset=ISO-8859-1><p>caf\xE9 \xE9t\xE9@b.co \x80",
        "<meta charset=ISO-8859-1><p>caf\xE9 &#233;&#116;&#233;&#64;&#98;&#46;&#99;&#111; \x80" },
    { "UsAscii", "<meta http-equiv=Content-Type content='text/html; charset=us-ascii'><p>a@b.co",
        "<meta http-equiv=Content-Type content='text/html; charset=us-ascii'><p>" + kDecimal },
    { "Latin2", "<meta charset=iso-8859-2><p>\xF8@b.co",
        "<meta charset=iso-8859-2><p>&#345;"
        "&#64;&#98;&#46;&#99;&#111;" },
    { "Koi8", "<meta charset=koi8-r><p>\xD1@b.co \xD1",
        "<meta charset=koi8-r><p>&#1103;&#64;&#98;&#46;&#99;&#111; \xD1" },
    { "EucKr", "<meta charset=euc-kr><p>\xB0\xA1@b.co",
        "<meta charset=euc-kr><p>&#44032;&#64;&#98;&#46;&#99;&#111;" },
    // 0x41 ("A") is the second byte of a Hangul syllable here, not a letter of its own.
    { "EucKrTrailByteOfAscii", "<meta charset=euc-kr><p>\x81\x41x@b.co",
        "<meta charset=euc-kr><p>&#44034;&#120;&#64;&#98;&#46;&#99;&#111;" },
    { "EucKrLeadBeforeAscii", "<meta charset=euc-kr><p>\xFF\x81@a@b.co",
        "<meta charset=euc-kr><p>\xFF\x81@" + kDecimal },
    { "EucJp", "<meta charset=euc-jp><p>\xA4\xA2@b.co \x8F\xB0\xA1@b.co",
        "<meta charset=euc-jp><p>&#12354;&#64;&#98;&#46;&#99;&#111; "
        "&#19970;&#64;&#98;&#46;&#99;&#111;" },
    { "NotUtf8DeclaredLate", "<p>\xE9 a@b.co<meta charset=windows-1252>",
        "<p>\xE9 " + kDecimal + "<meta charset=windows-1252>" },
};
INSTANTIATE_TEST_SUITE_P(Encodings, PageEditCase, testing::ValuesIn(kEncodings),
    [](const auto& test) { return std::string(test.param.name); });

std::string decoded(std::string_view text)
{
    StreamingDecoder decoder;
    std::string out;
    decoder.decode(text, out);
    decoder.finish(out);
    return out;
}

TEST(PageProtectorMix, SeedFromThePageIsReproducible)
{
    const std::string page = "<p>" + std::string(20, 'x') + "@example.com</p>";
    ProtectSettings settings;
    settings.mix = true;
    const std::string first = applyEdits(page, protectPage(page, settings).edits);
    EXPECT_EQ(applyEdits(page, protectPage(page, settings).edits), first);
    EXPECT_NE(first.find("&#x"), std::string::npos);
    EXPECT_NE(first.find("&#1"), std::string::npos);
    EXPECT_EQ(decoded(first), page);

    settings.mixSeed = 7;
    const std::string seeded = applyEdits(page, protectPage(page, settings).edits);
    EXPECT_EQ(applyEdits(page, protectPage(page, settings).edits), seeded);
    EXPECT_EQ(decoded(seeded), page);
}

// A text or value of several MiB is read a piece at a time, to the same edits. (Compared with
// EXPECT_TRUE: gtest's diff of texts this long would take gigabytes.)
TEST(PageProtectorLongSpan, ProtectsAPieceAtATime)
{
    const std::string unit = "x\ta@b.co&amp;y &#97;@b.co\r\n \xC3\xA9t\xC3\xA9@b.co ";
    const std::string done = "x\t" + kDecimal + "&amp;y &#97;&#64;&#98;&#46;&#99;&#111;\r\n "
        + "&#233;&#116;&#233;&#64;&#98;&#46;&#99;&#111; ";
    const std::string many = repeated(unit, 30000); // 1.3 MiB: 21 pieces
    const std::string protectedMany = repeated(done, 30000);
    EXPECT_TRUE(protect("<p>" + many + "</p>") == "<p>" + protectedMany + "</p>");
    EXPECT_TRUE(protect("<p title=\"" + many + "\">") == "<p title=\"" + protectedMany + "\">");
    const ProtectedPage page = protectPage("<p>" + many, {});
    EXPECT_EQ(readableCount(page.findings), 90000u);

    // A mailto: URL is one, however long; a text with a tag the parser drops is read whole.
    const std::string url = "<a href=\"mailto:a@b.co?body=" + repeated("x ", 600000) + "\">";
    const std::string mailto = protect(url);
    EXPECT_EQ(mailto.find("mailto"), std::string::npos);
    EXPECT_EQ(mailto.find("x x"), std::string::npos);
    EXPECT_TRUE(decoded(mailto) == url);
    EXPECT_TRUE(protect("<p>" + many + "</span>" + many)
        == "<p>" + protectedMany + "</span>" + protectedMany);
}

TEST(PageProtectorFindings, ListsWhatItProtectsAndWhatNoReferenceReaches)
{
    const std::string page
        = "<p title=\"x a@b.co\">" + kDecimal + " a&#64;b.co</p><script>c@d.co</script>";
    ProtectSettings settings;
    settings.findUnreachable = true;
    const ProtectedPage result = protectPage(page, settings);
    ASSERT_EQ(result.findings.size(), 3u);
    EXPECT_EQ(result.findings[0].kind, FindingKind::Readable);
    EXPECT_EQ(result.findings[0].offset, 12u);
    EXPECT_EQ(result.findings[0].address, "a@b.co");
    EXPECT_EQ(result.findings[1].kind, FindingKind::Readable);
    EXPECT_EQ(result.findings[1].offset, page.find(" a&#64;") + 1);
    EXPECT_EQ(result.findings[2].kind, FindingKind::Unreachable);
    EXPECT_EQ(result.findings[2].place, "script");
    EXPECT_EQ(readableCount(result.findings), 2u);
}

} // namespace
