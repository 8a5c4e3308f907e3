// The reference decoder: the worked cases of HTML's character reference rules, cuts anywhere,
// and every scalar value back from its encoding.
#include "StreamingDecoder.h"
#include "StreamingEncoder.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace entiform;

namespace {

std::string decodeInPieces(std::string_view bytes, const std::vector<std::size_t>& cuts)
{
    StreamingDecoder decoder;
    decoder.beginInput();
    std::string out;
    std::size_t start = 0;
    std::vector<std::size_t> ends = cuts;
    ends.push_back(bytes.size());
    for (const std::size_t end : ends) {
        EXPECT_TRUE(decoder.decode(bytes.substr(start, end - start), out));
        start = end;
    }
    EXPECT_TRUE(decoder.endInput());
    decoder.finish(out);
    return out;
}

std::string decode(std::string_view bytes) { return decodeInPieces(bytes, {}); }

std::string utf8(char32_t value)
{
    std::u16string text;
    if (value < 0x10000) {
        text += static_cast<char16_t>(value);
    } else {
        text += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    }
    return encodeUtf8(text);
}

struct DecodeCase {
    const char* name;
    std::string input;
    std::string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodesLikeHtml : public testing::TestWithParam<DecodeCase> { };

TEST_P(DecodesLikeHtml, InOnePieceAndCutAnywhere)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(decode(c.input), c.expected);
    for (std::size_t cut = 0; cut <= c.input.size(); ++cut)
        EXPECT_EQ(decodeInPieces(c.input, { cut }), c.expected) << "cut at " << cut;
}

const DecodeCase kDecodeCases[] = {
    // The two examples of the named reference rule: the longest name that matches wins.
    { "NotitIsNotThenText", "I'm &notit; I tell you", "I'm \xC2\xACit; I tell you" },
    { "NotinIsOneName", "I'm &notin; I tell you", "I'm \xE2\x88\x89 I tell you" },
    // Numbers.
    { "Decimal", "&#65;", "A" },
    { "HexLower", "&#x3042;", "\xE3\x81\x82" },
    { "HexUpperX", "&#X3a;", ":" },
    { "LeadingZeros", "&#0000065;&#x000041;", "AA" },
    { "DecimalWithoutSemicolon", "&#65 and", "A and" },
    { "HexWithoutSemicolon", "&#x41z", "Az" },
    { "Astral", "&#128512;&#x1F600;", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80" },
    // Error rules: null, surrogates and values past U+10FFFF give U+FFFD.
    { "NullCharacterReference", "&#0;", "\xEF\xBF\xBD" },
    { "SurrogateCharacterReference", "&#xD800;&#57343;", "\xEF\xBF\xBD\xEF\xBF\xBD" },
    { "OutsideUnicodeRange", "&#x110000;", "\xEF\xBF\xBD" },
    { "FarOutsideUnicodeRange", "&#99999999999999999999;", "\xEF\xBF\xBD" },
    { "LastScalarValue", "&#x10FFFF;", "\xF4\x8F\xBF\xBF" },
    // C1 controls as windows-1252 reads them; the five it leaves undefined stay.
    { "Windows1252Euro", "&#x80;", "\xE2\x82\xAC" },
    { "Windows1252Quotes", "&#147;&#148;", "\xE2\x80\x9C\xE2\x80\x9D" },
    { "Windows1252LastOne", "&#x9F;", "\xC5\xB8" },
    { "Windows1252Undefined", "&#x81;&#x8D;&#x8F;&#x90;&#x9D;",
        "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D" },
    // Control, noncharacter and CR references are parse errors but resolve as they are.
    { "ControlCharacterReference", "&#x1;&#13;&#x7F;", "\x01\r\x7F" },
    { "NoncharacterReference", "&#xFFFF;&#xFDD0;", "\xEF\xBF\xBF\xEF\xB7\x90" },
    // Absence of digits: the text stays.
    { "AbsenceOfDigits", "&#qux; &#x; &#xg; &#;", "&#qux; &#x; &#xg; &#;" },
    // Names.
    { "NamedWithSemicolon", "&amp;&lt;&gt;&quot;&apos;", "&<>\"'" },
    { "LegacyNamedWithoutSemicolon", "&amp &lt3 &copy2026",
        "& <3 \xC2\xA9"
        "2026" },
    { "NameThatNeedsItsSemicolon", "&apos &hellip", "&apos &hellip" },
    { "NameOfTwoCodePoints", "&NotEqualTilde;", "\xE2\x89\x82\xCC\xB8" },
    { "LongestName", "&CounterClockwiseContourIntegral;", "\xE2\x88\xB3" },
    { "CaseMatters", "&AMP;&Amp;", "&&Amp;" },
    { "UnknownName", "&bogus; &foo &", "&bogus; &foo &" },
    { "AmpersandBeforeOther", "& &<b> &&amp;", "& &<b> &&" },
    { "TagsStayText", "<p class=\"x\">&lt;p&gt;</p>", "<p class=\"x\"><p></p>" },
    { "LegacyNameThenLetters", "&ampx &ltfoo", "&x <foo" },
    { "EndsInsideReferences", "a&#x4", "a\x04" },
    { "EndsAfterAmpersandHash", "a&#", "a&#" },
    { "EndsInsideName", "&not", "\xC2\xAC" },
    { "EndsInsideUnknownName", "&zzz", "&zzz" },
    { "PlainTextPasses", "\xE6\x97\xA5\xE6\x9C\xAC \r\n\t", "\xE6\x97\xA5\xE6\x9C\xAC \r\n\t" },
};
INSTANTIATE_TEST_SUITE_P(Cases, DecodesLikeHtml, testing::ValuesIn(kDecodeCases),
    [](const auto& test) { return std::string(test.param.name); });

TEST(StreamingDecoder, OneByteAtATimeDecodesAsOnePiece)
{
    std::string text;
    for (const DecodeCase& c : kDecodeCases)
        text += c.input + " ";
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < text.size(); ++i)
        cuts.push_back(i);
    EXPECT_EQ(decodeInPieces(text, cuts), decode(text));
}

TEST(StreamingDecoder, RefusesInvalidUtf8AtItsOffset)
{
    StreamingDecoder decoder;
    decoder.beginInput();
    std::string out;
    EXPECT_FALSE(decoder.decode("&amp;\xC3\x28", out));
    EXPECT_EQ(decoder.invalidOffset(), 5u);
    decoder.beginInput();
    EXPECT_TRUE(decoder.decode("\xE3\x81", out));
    EXPECT_FALSE(decoder.endInput());
}

// What a scalar value comes back as after encoding and decoding: itself, but for the values
// the reference rules map and the line breaks, which the encoder writes as CR LF.
std::string roundTripped(char32_t value)
{
    static constexpr char32_t kWindows1252[32]
        = { 0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
              0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178 };
    if (value == U'\r' || value == U'\n')
        return "\r\n";
    if (value == 0)
        return utf8(0xFFFD);
    if (value >= 0x80 && value <= 0x9F)
        return utf8(kWindows1252[value - 0x80]);
    return utf8(value);
}

TEST(StreamingDecoder, GivesBackEveryScalarValueFromItsEncoding)
{
    constexpr char32_t kBlock = 0x1000;
    for (const std::int16_t radix : { std::int16_t(10), std::int16_t(16) }) {
        for (char32_t first = 0; first < 0x110000; first += kBlock) {
            if (first >= 0xD800 && first < 0xE000)
                continue;
            std::string text;
            std::string expected;
            for (char32_t value = first; value < first + kBlock; ++value) {
                text += utf8(value);
                expected += roundTripped(value);
                if (value == U'\r') { // a lone CR
                    text += 'x';
                    expected += 'x';
                }
            }
            StreamingEncoder encoder(radix, false);
            encoder.beginInput();
            std::string encoded(StreamingEncoder::maxOutput(text.size()), '\0');
            encoded.resize(encoder.encode(text, encoded.data()).value());
            ASSERT_EQ(decode(encoded), expected) << "radix " << radix << ", values from U+"
                                                 << std::hex << static_cast<unsigned>(first);
        }
    }
}

} // namespace
