// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EncodeReferences.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace entiform;

namespace {

// Runs tables of short texts through the encoder and compares the output with decimal and
// hexadecimal results written out by hand. Each row goes through three checks: the form that
// returns a string, once per radix, and the caller-buffer form, which takes its size from
// encodedTextLength first. The worked examples, edge cases and surrogates are separate tables over
// the same fixture, so a new row gets the three checks by itself. Apart from the tables, a death
// test gives the encoder too little room, and a second fixture expects empty text for radixes
// other than 10 and 16.
struct EncodeCase {
    const char* name;
    std::u16string input;
    // When true, each CR LF in the expected texts has "<br>" in front. A CR or LF on its own gives
    // the same reference either way.
    bool lineBreakFlag;
    std::u16string decimal;
    std::u16string hex;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing row is shown by its
// name instead of a dump of the struct's bytes.
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class EncodeReferencesCase : public testing::TestWithParam<EncodeCase> { };

TEST_P(EncodeReferencesCase, Decimal)
{
    const auto& c = GetParam();
    EXPECT_EQ(EncodeReferences(c.input, 10, c.lineBreakFlag), c.decimal);
}

TEST_P(EncodeReferencesCase, Hexadecimal)
{
    const auto& c = GetParam();
    EXPECT_EQ(EncodeReferences(c.input, 16, c.lineBreakFlag), c.hex);
}

// The caller-buffer form writes the same units, exactly encodedTextLength of them.
TEST_P(EncodeReferencesCase, IntoCallerBuffer)
{
    const auto& c = GetParam();
    // Both elements spell out the pair type because a loop over a braced list must deduce one
    // common type. The strings are held by reference, which is sound here since the row outlives
    // the loop.
    for (const auto& [radix, expected] :
        { std::pair<std::int16_t, const std::u16string&> { 10, c.decimal },
            std::pair<std::int16_t, const std::u16string&> { 16, c.hex } }) {
        const std::size_t length = encodedTextLength(c.input, radix, c.lineBreakFlag);
        // The length sizes the buffer below, so a wrong one ends the test here, before anything is
        // written.
        ASSERT_EQ(length, expected.size()) << "radix " << radix;
        // The encoder is given room beyond the text's length. "A" in decimal is "&#65;", so length
        // is 5 and the buffer holds 5 + kEncodeSlackUnits.
        std::u16string buffer(length + kEncodeSlackUnits, u'?');
        EXPECT_EQ(
            encodeReferencesInto(c.input, radix, c.lineBreakFlag, buffer.data(), buffer.size()),
            length);
        // Only the first length units are compared; what the slack holds afterwards is not part of
        // the check.
        EXPECT_EQ(buffer.substr(0, length), expected) << "radix " << radix;
    }
}

// Builds with checked writes stop before a store past the room given, so a length pass that
// counted short fails loudly instead of overrunning the caller's memory.
TEST(EncodeReferencesIntoDeathTest, StopsBeforeStoringPastTheRoom)
{
#if !defined(ENTIFORM_CHECKED_WRITES)
    GTEST_SKIP() << "stores are checked in debug, sanitizer and fuzz builds";
#elif !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << "no death tests here (WebAssembly)";
#else
    // This style runs the test program anew for the dying statement instead of going on from a
    // bare fork, which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // One short text, a long run, line breaks alone, pairs alone, and a mix that ends in a lone
    // surrogate.
    const std::u16string texts[] = {
        u"a",
        std::u16string(100, u'a'),
        u"\r\n\r\n\r\n\r\n",
        u"\U0001F600\U0001F600\U0001F600",
        u"\u3042b\r\nc\xD800",
    };
    for (const std::u16string& text : texts) {
        const std::size_t length = encodedTextLength(text, 16, true);
        // The buffer has its full size although the call is told of half the length. A store past
        // the stated room that went unchecked would thus still land in memory the test owns.
        std::u16string buffer(length + kEncodeSlackUnits, u'?');
        // "a" encodes to "&#x61;", 6 units, so the room given is 3 and the writer has to stop
        // midway. The text must match what the dying process prints to stderr.
        EXPECT_DEATH(encodeReferencesInto(text, 16, true, buffer.data(), length / 2),
            "would pass the room given");
    }
#endif
}

// CR LF passes through as a pair, while either unit alone becomes a reference: LF is 10, hence
// "&#10;" and "&#xA;".
const EncodeCase kWorkedExamples[] = {
    { "LatinA", u"A", false, u"&#65;", u"&#x41;" },
    { "HiraganaA", u"\u3042", false, u"&#12354;", u"&#x3042;" },
    { "FullwidthA", u"\uFF21", false, u"&#65313;", u"&#xFF21;" },
    { "Space", u" ", false, u"&#32;", u"&#x20;" },
    { "Tab", u"\t", false, u"&#9;", u"&#x9;" },
    { "Mailto", u"mailto:", false, u"&#109;&#97;&#105;&#108;&#116;&#111;&#58;",
        u"&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;&#x3A;" },
    { "CrLfFlagClear", u"\r\n", false, u"\r\n", u"\r\n" },
    { "CrLfFlagSet", u"\r\n", true, u"<br>\r\n", u"<br>\r\n" },
    { "LfAlone", u"\n", false, u"&#10;", u"&#xA;" },
    { "CrAlone", u"\r", false, u"&#13;", u"&#xD;" },
};
// The row's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique within its table.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, EncodeReferencesCase, testing::ValuesIn(kWorkedExamples),
    [](const auto& test) { return std::string(test.param.name); });

// The NUL row uses the count constructor, since a literal read up to its terminator would give an
// empty string. In "\r\r\n" the first CR has no LF after it and becomes "&#13;"; the second forms
// the pair. MixedDigitCounts puts values on both sides of a change in hexadecimal digits, such as
// 0xFF and 0x100.
const EncodeCase kEdgeCases[] = {
    { "Empty", u"", false, u"", u"" },
    { "EmptyFlagSet", u"", true, u"", u"" },
    { "Nul", std::u16string(1, u'\0'), false, u"&#0;", u"&#x0;" },
    { "NoLineBreaks", u"ab", false, u"&#97;&#98;", u"&#x61;&#x62;" },
    { "CrCrLf", u"\r\r\n", false, u"&#13;\r\n", u"&#xD;\r\n" },
    { "CrCrLfFlagSet", u"\r\r\n", true, u"&#13;<br>\r\n", u"&#xD;<br>\r\n" },
    { "LfCr", u"\n\r", false, u"&#10;&#13;", u"&#xA;&#xD;" },
    { "LfCrFlagSet", u"\n\r", true, u"&#10;&#13;", u"&#xA;&#xD;" },
    { "EndsInCrLf", u"a\r\n", false, u"&#97;\r\n", u"&#x61;\r\n" },
    { "EndsInCrLfFlagSet", u"a\r\n", true, u"&#97;<br>\r\n", u"&#x61;<br>\r\n" },
    { "EndsInCr", u"a\r", false, u"&#97;&#13;", u"&#x61;&#xD;" },
    { "EndsInCrFlagSet", u"a\r", true, u"&#97;&#13;", u"&#x61;&#xD;" },
    { "SeveralLinesFlagSet", u"a\r\nb\r\n\r\nc", true, u"&#97;<br>\r\n&#98;<br>\r\n<br>\r\n&#99;",
        u"&#x61;<br>\r\n&#x62;<br>\r\n<br>\r\n&#x63;" },
    { "LoneBreaksIgnoreFlag", u"a\rb\nc", true, u"&#97;&#13;&#98;&#10;&#99;",
        u"&#x61;&#xD;&#x62;&#xA;&#x63;" },
    { "HtmlSpecials", u"<&\"", false, u"&#60;&#38;&#34;", u"&#x3C;&#x26;&#x22;" },
    { "U8000", u"\u8000", false, u"&#32768;", u"&#x8000;" },
    { "UFFFF", u"\uFFFF", false, u"&#65535;", u"&#xFFFF;" },
    { "MixedDigitCounts", u"\u0001\u00FF\u0100\u0FFF\u1000", false,
        u"&#1;&#255;&#256;&#4095;&#4096;", u"&#x1;&#xFF;&#x100;&#xFFF;&#x1000;" },
};
INSTANTIATE_TEST_SUITE_P(EdgeCases, EncodeReferencesCase, testing::ValuesIn(kEdgeCases),
    [](const auto& test) { return std::string(test.param.name); });

// A well-formed pair gives one reference to its code point; a lone surrogate its own one.
const EncodeCase kSurrogates[] = {
    { "PairU1F600", u"\U0001F600", false, u"&#128512;", u"&#x1F600;" },
    { "PairU20BB7", u"\U00020BB7", false, u"&#134071;", u"&#x20BB7;" },
    { "PairU10000", u"\U00010000", false, u"&#65536;", u"&#x10000;" },
    { "PairU10FFFF", u"\U0010FFFF", false, u"&#1114111;", u"&#x10FFFF;" },
    { "PairsInText", u"a\U0001F600\U00020BB7b", false, u"&#97;&#128512;&#134071;&#98;",
        u"&#x61;&#x1F600;&#x20BB7;&#x62;" },
    { "LoneHighAtStart",
        u"\xD83D"
        u"a",
        false, u"&#55357;&#97;", u"&#xD83D;&#x61;" },
    { "LoneHighInMiddle",
        u"a\xD83D"
        u"b",
        false, u"&#97;&#55357;&#98;", u"&#x61;&#xD83D;&#x62;" },
    { "LoneHighAtEnd", u"a\xD83D", false, u"&#97;&#55357;", u"&#x61;&#xD83D;" },
    { "LoneLowAtStart",
        u"\xDE00"
        u"a",
        false, u"&#56832;&#97;", u"&#xDE00;&#x61;" },
    { "LoneLowInMiddle",
        u"a\xDE00"
        u"b",
        false, u"&#97;&#56832;&#98;", u"&#x61;&#xDE00;&#x62;" },
    { "LoneLowAtEnd", u"a\xDE00", false, u"&#97;&#56832;", u"&#x61;&#xDE00;" },
    { "LowThenHigh", u"\xDE00\xD83D", false, u"&#56832;&#55357;", u"&#xDE00;&#xD83D;" },
    { "HighHighLow", u"\xD83D\xD83D\xDE00", false, u"&#55357;&#128512;", u"&#xD83D;&#x1F600;" },
    { "HighLowLow", u"\xD83D\xDE00\xDE00", false, u"&#128512;&#56832;", u"&#x1F600;&#xDE00;" },
    { "HighThenCrLf", u"\xD83D\r\n", false, u"&#55357;\r\n", u"&#xD83D;\r\n" },
    { "HighThenCrLfFlagSet", u"\xD83D\r\n", true, u"&#55357;<br>\r\n", u"&#xD83D;<br>\r\n" },
    { "HighThenCr", u"\xD83D\r", false, u"&#55357;&#13;", u"&#xD83D;&#xD;" },
    { "CrThenPair", u"\r\U0001F600", false, u"&#13;&#128512;", u"&#xD;&#x1F600;" },
};
// These rows also test the length pass: U+10000 takes two input units but must be measured as the
// 9 units of "&#x10000;".
INSTANTIATE_TEST_SUITE_P(Surrogates, EncodeReferencesCase, testing::ValuesIn(kSurrogates),
    [](const auto& test) { return std::string(test.param.name); });

class EncodeReferencesOtherRadix : public testing::TestWithParam<std::int16_t> { };

TEST_P(EncodeReferencesOtherRadix, GivesEmptyText)
{
    // The text holds a CR LF, which passes through unchanged for radix 10 and 16, so this also
    // shows that nothing is copied for another radix.
    for (bool flag : { false, true }) {
        EXPECT_EQ(EncodeReferences(u"ab\r\nc", GetParam(), flag), u"") << "flag " << flag;
        EXPECT_EQ(EncodeReferences(u"", GetParam(), flag), u"") << "flag " << flag;
        EXPECT_EQ(encodedTextLength(u"ab\r\nc", GetParam(), flag), 0u) << "flag " << flag;
    }
}

// The ends of the type's range, the neighbours of 10 and 16, and their negatives, which a test on
// the absolute value would let through.
INSTANTIATE_TEST_SUITE_P(Radixes, EncodeReferencesOtherRadix,
    testing::Values<std::int16_t>(-32768, -16, -10, 0, 1, 2, 8, 9, 11, 15, 17, 36, 32767));

} // namespace
