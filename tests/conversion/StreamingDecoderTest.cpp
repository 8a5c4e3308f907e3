// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The reference decoder: the worked cases of HTML's character reference rules, cuts anywhere,
// and every scalar value back from its encoding.
#include "StreamingDecoder.h"
#include "StreamingEncoder.h"
#include "Utf8Model.h"

#include <gtest/gtest.h>

#include <cstdio>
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
    return modelEncodeUtf8(text);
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

// A character cut by the end of a piece is written once the next piece ends it, and never when
// it proves invalid or the input ends inside it.
TEST(StreamingDecoder, HoldsBackACharacterCutByThePiece)
{
    const std::vector<std::string> pieces[] = {
        { "ab\xE0", "\x80" }, // invalid second byte
        { "ab\xF0", "\x9F", "(" }, // invalid third byte, two pieces later
        { "ab\xE3\x81" }, // the input ends
        { "ab\xF0", "\x9F", "\x98" },
    };
    for (const auto& cut : pieces) {
        StreamingDecoder decoder;
        decoder.beginInput();
        std::string out;
        bool valid = true;
        for (const std::string& piece : cut) {
            valid = decoder.decode(piece, out);
            if (!valid)
                break;
            EXPECT_EQ(out, "ab") << testing::PrintToString(cut);
        }
        EXPECT_FALSE(valid && decoder.endInput()) << testing::PrintToString(cut);
        EXPECT_EQ(decoder.invalidOffset(), 2u);
        EXPECT_EQ(out, "ab") << testing::PrintToString(cut);
    }
    StreamingDecoder decoder;
    decoder.beginInput();
    std::string out;
    for (const std::string_view piece : { "&amp\xE6", "\x97", "\xA5&amp;", "\xF0\x9F\x98", "\x80" })
        ASSERT_TRUE(decoder.decode(piece, out));
    ASSERT_TRUE(decoder.endInput());
    decoder.finish(out);
    EXPECT_EQ(out, "&\xE6\x97\xA5&\xF0\x9F\x98\x80");
}

// The HTML Standard's table for numeric references to 0x80 to 0x9F (windows-1252): the code
// point each stands for; the five bytes it leaves out stand for themselves.
struct C1Reference {
    char32_t value;
    char32_t character;
};
constexpr C1Reference kC1References[] = {
    { 0x80, 0x20AC }, // EURO SIGN
    { 0x81, 0x0081 }, { 0x82, 0x201A }, // SINGLE LOW-9 QUOTATION MARK
    { 0x83, 0x0192 }, // LATIN SMALL LETTER F WITH HOOK
    { 0x84, 0x201E }, // DOUBLE LOW-9 QUOTATION MARK
    { 0x85, 0x2026 }, // HORIZONTAL ELLIPSIS
    { 0x86, 0x2020 }, // DAGGER
    { 0x87, 0x2021 }, // DOUBLE DAGGER
    { 0x88, 0x02C6 }, // MODIFIER LETTER CIRCUMFLEX ACCENT
    { 0x89, 0x2030 }, // PER MILLE SIGN
    { 0x8A, 0x0160 }, // LATIN CAPITAL LETTER S WITH CARON
    { 0x8B, 0x2039 }, // SINGLE LEFT-POINTING ANGLE QUOTATION MARK
    { 0x8C, 0x0152 }, // LATIN CAPITAL LIGATURE OE
    { 0x8D, 0x008D }, { 0x8E, 0x017D }, // LATIN CAPITAL LETTER Z WITH CARON
    { 0x8F, 0x008F }, { 0x90, 0x0090 }, { 0x91, 0x2018 }, // LEFT SINGLE QUOTATION MARK
    { 0x92, 0x2019 }, // RIGHT SINGLE QUOTATION MARK
    { 0x93, 0x201C }, // LEFT DOUBLE QUOTATION MARK
    { 0x94, 0x201D }, // RIGHT DOUBLE QUOTATION MARK
    { 0x95, 0x2022 }, // BULLET
    { 0x96, 0x2013 }, // EN DASH
    { 0x97, 0x2014 }, // EM DASH
    { 0x98, 0x02DC }, // SMALL TILDE
    { 0x99, 0x2122 }, // TRADE MARK SIGN
    { 0x9A, 0x0161 }, // LATIN SMALL LETTER S WITH CARON
    { 0x9B, 0x203A }, // SINGLE RIGHT-POINTING ANGLE QUOTATION MARK
    { 0x9C, 0x0153 }, // LATIN SMALL LIGATURE OE
    { 0x9D, 0x009D }, { 0x9E, 0x017E }, // LATIN SMALL LETTER Z WITH CARON
    { 0x9F, 0x0178 }, // LATIN CAPITAL LETTER Y WITH DIAERESIS
};

std::string hexDigits(unsigned value, const char* format)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, format, value);
    return digits;
}

TEST(StreamingDecoder, MapsEachNumericReferenceTo0x80To0x9FByTheTable)
{
    for (const C1Reference& c : kC1References) {
        const unsigned value = static_cast<unsigned>(c.value);
        const std::string expected = utf8(c.character);
        for (const std::string& reference :
            { "&#" + std::to_string(value) + ";", "&#x" + hexDigits(value, "%x") + ";",
                "&#X" + hexDigits(value, "%X"), "&#00" + std::to_string(value) })
            EXPECT_EQ(decode(reference), expected) << reference;
    }
}

// What a scalar value comes back as after encoding and decoding: itself, but for the values
// the reference rules map and the line breaks, which the encoder writes as CR LF.
std::string roundTripped(char32_t value)
{
    if (value == U'\r' || value == U'\n')
        return "\r\n";
    if (value == 0)
        return utf8(0xFFFD);
    if (value >= 0x80 && value <= 0x9F)
        return utf8(kC1References[value - 0x80].character);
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
