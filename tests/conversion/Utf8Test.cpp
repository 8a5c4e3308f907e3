#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace entiform;

namespace {

struct ValidCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};

void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }

class Utf8Valid : public testing::TestWithParam<ValidCase> { };

TEST_P(Utf8Valid, Decodes)
{
    const auto result = decodeUtf8(GetParam().bytes);
    EXPECT_FALSE(result.invalidOffset.has_value());
    EXPECT_EQ(result.text, GetParam().text);
}

TEST_P(Utf8Valid, EncodesBack) { EXPECT_EQ(encodeUtf8(GetParam().text), GetParam().bytes); }

const ValidCase kValid[] = {
    { "Empty", "", u"" },
    { "Ascii", "Hello, world", u"Hello, world" },
    { "Nul", std::string(1, '\0'), std::u16string(1, u'\0') },
    { "LongAsciiRun", "abcdefghijklmnopqrstuvwxyz0123456789",
        u"abcdefghijklmnopqrstuvwxyz0123456789" },
    { "TwoBytes", "\xC2\x80\xDF\xBF", u"\u0080\u07FF" },
    { "ThreeBytes", "\xE0\xA0\x80\xE3\x81\x82\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
        u"\u0800\u3042\uD7FF\uE000\uFFFF" },
    { "FourBytes", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
        u"\U00010000\U0001F600\U0010FFFF" },
    { "ByteOrderMarkKept",
        "\xEF\xBB\xBF"
        "a",
        u"\uFEFF"
        "a" },
    { "MixedAfterAsciiBlock", "abcdefgh\xE6\x97\xA5\xF0\xA0\xAE\xB7z",
        u"abcdefgh\u65E5\U00020BB7z" },
    { "CrLf", "a\r\nb\rc\n", u"a\r\nb\rc\n" },
};
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Valid, testing::ValuesIn(kValid),
    [](const auto& test) { return std::string(test.param.name); });

struct InvalidCase {
    const char* name;
    std::string bytes;
    std::size_t offset;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class Utf8Invalid : public testing::TestWithParam<InvalidCase> { };

TEST_P(Utf8Invalid, ReportsOffsetOfFirstInvalidByte)
{
    const auto result = decodeUtf8(GetParam().bytes);
    ASSERT_TRUE(result.invalidOffset.has_value());
    EXPECT_EQ(*result.invalidOffset, GetParam().offset);
    EXPECT_TRUE(result.text.empty());
}

const InvalidCase kInvalid[] = {
    { "StrayContinuation", "ab\x80", 2 },
    { "LeadC0", "\xC0\x80", 0 },
    { "LeadC1", "a\xC1\xBF", 1 },
    { "OverlongThreeBytes", "\xE0\x9F\xBF", 0 },
    { "OverlongFourBytes", "xy\xF0\x8F\xBF\xBF", 2 },
    { "EncodedHighSurrogate", "\xED\xA0\xBD", 0 },
    { "EncodedLowSurrogate", "a\xED\xB8\x80", 1 },
    { "EncodedPairOfSurrogates", "\xED\xA0\xBD\xED\xB8\x80", 0 },
    { "AboveU10FFFF", "\xF4\x90\x80\x80", 0 },
    { "LeadF5", "\xF5\x80\x80\x80", 0 },
    { "LeadFF", "abc\xFF", 3 },
    { "TruncatedTwoBytes", "abc\xC3", 3 },
    { "TruncatedThreeBytes", "\xE3\x81", 0 },
    { "TruncatedFourBytes", "a\xF0\x9F\x98", 1 },
    { "MissingContinuation",
        "\xE3\x81"
        "a",
        0 },
    { "ContinuationExpectedInThird",
        "\xF0\x9F"
        "a"
        "\x80",
        0 },
    { "AfterValidText", "\xE3\x81\x82\xE3\x81\x82\x80", 6 },
    { "AfterAsciiBlock", "abcdefghijklmnop\xFE", 16 },
    { "FirstOfSeveral", "a\x80\x80\xFF", 1 },
};
INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Invalid, testing::ValuesIn(kInvalid),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Utf8Encode, LoneSurrogatesBecomeReplacementCharacter)
{
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(encodeUtf8(u"\xD83D"), replacement);
    EXPECT_EQ(encodeUtf8(u"a\xDE00"
                         u"b"),
        "a" + replacement + "b");
    EXPECT_EQ(encodeUtf8(u"\xDE00\xD83D"), replacement + replacement);
    EXPECT_EQ(encodeUtf8(u"\xD83D\xD83D\xDE00"), replacement + "\xF0\x9F\x98\x80");
}

TEST(Utf8RoundTrip, EveryCodePoint)
{
    std::u16string text;
    for (char32_t value = 0; value <= 0x10FFFF; ++value) {
        if (value >= 0xD800 && value <= 0xDFFF)
            continue;
        if (value < 0x10000) {
            text += static_cast<char16_t>(value);
        } else {
            text += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        }
    }
    const auto decoded = decodeUtf8(encodeUtf8(text));
    ASSERT_FALSE(decoded.invalidOffset.has_value());
    EXPECT_EQ(decoded.text, text);
}

} // namespace
