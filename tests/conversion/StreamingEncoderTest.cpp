// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The streaming encoder against the whole-text encoder: the same output wherever the input is
// cut, the same invalid offsets as the model UTF-8 reader.
#include "StreamingEncoder.h"
#include "EncodeReferences.h"
#include "Utf8Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace entiform;

namespace {

// What the command line writes for a text in one piece: every line break (LF, CR LF, CR) as
// CR LF, then the whole-text encoder.
std::string wholeEncoding(std::string_view bytes, std::int16_t radix, bool br)
{
    // The result's invalid offset is not looked at, so callers must pass valid UTF-8.
    const Utf8ModelResult decoded = modelDecodeUtf8(bytes);
    std::u16string text;
    for (std::size_t i = 0; i < decoded.text.size(); ++i) {
        const char16_t unit = decoded.text[i];
        if (unit == u'\r' || unit == u'\n') {
            text += u"\r\n";
            // A CR takes the LF after it along, so CR LF counts as one break. "\r\r\n" gives two
            // breaks, and so does "\n\r", where the LF comes first.
            if (unit == u'\r' && i + 1 < decoded.text.size() && decoded.text[i + 1] == u'\n')
                ++i;
        } else {
            text += unit;
        }
    }
    const std::u16string encoded = EncodeReferences(text, radix, br);
    // Narrowing unit by unit loses nothing, because the encoder's output is ASCII: references, CR
    // LF and "<br>".
    return std::string(encoded.begin(), encoded.end());
}

// On failure, out keeps what the pieces before the refused one gave. The offset has a meaning only
// when valid is false.
struct StreamResult {
    std::string out;
    bool valid = true;
    std::size_t invalidOffset = 0;
};

// Feeds the pieces of bytes cut at the given positions (ascending) as one input.
StreamResult encodeInPieces(std::string_view bytes, const std::vector<std::size_t>& cuts,
    std::int16_t radix, bool br, std::optional<ReferenceMix> mix = std::nullopt)
{
    // One encoder serves all the pieces, since it has to carry a character or a line break that a
    // cut divides.
    StreamingEncoder encoder(radix, br, mix);
    encoder.beginInput();
    StreamResult result;
    std::size_t start = 0;
    std::vector<std::size_t> ends = cuts;
    // The end of the text closes the last piece. Equal cuts, or a cut at either end, give empty
    // pieces, which the encoder must accept too.
    ends.push_back(bytes.size());
    for (const std::size_t end : ends) {
        const std::string_view piece = bytes.substr(start, end - start);
        // encode gets a bare pointer and no size, so the buffer must be at least maxOutput for the
        // piece. That bound has to cover a character begun in an earlier piece: one last byte can
        // release a whole reference.
        std::string out(StreamingEncoder::maxOutput(piece.size()), '\0');
        const auto written = encoder.encode(piece, out.data());
        if (!written) {
            result.valid = false;
            result.invalidOffset = encoder.invalidOffset();
            return result;
        }
        result.out.append(out, 0, *written);
        start = end;
    }
    // Reached only if encode accepted every piece; it catches an input that stops inside a
    // character.
    if (!encoder.endInput()) {
        result.valid = false;
        result.invalidOffset = encoder.invalidOffset();
    }
    return result;
}

std::vector<std::size_t> everyByte(std::size_t size)
{
    std::vector<std::size_t> cuts;
    // Starts at 1 because a cut at 0 would only add an empty piece. Size 3 gives cuts 1 and 2;
    // sizes 0 and 1 give none.
    for (std::size_t i = 1; i < size; ++i)
        cuts.push_back(i);
    return cuts;
}

// Two-, three- and four-byte sequences, an astral character, every kind of line break.
const std::string kSample = "a\xC3\xA9\r\n\xE3\x81\x82\r\r\n\n\xF0\x9F\x98\x80\rz\n\r"
                            "\xEF\xBF\xBF\xF4\x8F\xBF\xBF\x7F";

TEST(StreamingEncoder, EveryCutGivesTheWholeTextsEncoding)
{
    for (const std::int16_t radix : { std::int16_t(10), std::int16_t(16) }) {
        for (const bool br : { false, true }) {
            const std::string expected = wholeEncoding(kSample, radix, br);
            for (std::size_t first = 0; first <= kSample.size(); ++first) {
                // Starting at first keeps the cuts ascending, as encodeInPieces needs, and
                // includes the empty middle piece. The sample's 28 bytes make 435 pairs of cuts.
                for (std::size_t second = first; second <= kSample.size(); ++second) {
                    const StreamResult result
                        = encodeInPieces(kSample, { first, second }, radix, br);
                    ASSERT_TRUE(result.valid);
                    ASSERT_EQ(result.out, expected)
                        << "radix " << radix << " br " << br << " cuts " << first << ", " << second;
                }
            }
        }
    }
}

TEST(StreamingEncoder, OneByteAtATimeGivesTheWholeTextsEncoding)
{
    // Here a four-byte character arrives in four pieces and each CR LF is split, with the flag set
    // so that a misplaced "<br>" would show.
    const StreamResult result = encodeInPieces(kSample, everyByte(kSample.size()), 16, true);
    ASSERT_TRUE(result.valid);
    EXPECT_EQ(result.out, wholeEncoding(kSample, 16, true));
}

TEST(StreamingEncoder, WritesTheExamplesOfTheEncoder)
{
    // Unlike the whole-text encoder, this one turns a lone CR or LF into CR LF, so "\n\r" gives
    // two line breaks and no reference.
    const std::pair<std::string, std::string> cases[] = {
        { "A", "&#65;" },
        { "\xE3\x81\x82", "&#12354;" },
        { "\xEF\xBC\xA1", "&#65313;" },
        { "\xF0\x9F\x98\x80", "&#128512;" },
        { "<&\"", "&#60;&#38;&#34;" },
        { "\r\n", "\r\n" },
        { "\n\r", "\r\n\r\n" },
        { "\r\r\n", "\r\n\r\n" },
        { std::string(1, '\0'), "&#0;" },
        { "", "" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(encodeInPieces(input, {}, 10, false).out, expected) << input;
}

// Every scalar value but the line breaks, against references that printf writes: a rule for
// some values alone (a range written as other characters, say) shows here, where a fuzzer
// would seldom reach it.
bool isScalarButLineBreak(char32_t value)
{
    // Surrogates are not scalar values and have no valid UTF-8 form. CR and LF are left out
    // because they come out as CR LF, not as references.
    return value != U'\r' && value != U'\n' && (value < 0xD800 || value > 0xDFFF);
}

TEST(StreamingEncoder, WritesEveryScalarValueAsItsReference)
{
    std::u16string text;
    for (char32_t value = 0; value <= 0x10FFFF; ++value) {
        if (!isScalarButLineBreak(value))
            continue;
        if (value < 0x10000) {
            text += static_cast<char16_t>(value);
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give 0x3D and so D83D, and the low
            // ten bits 0x200 give DE00. The low half needs no subtraction, as 0x10000 has no bits
            // there.
            text += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        }
    }
    const std::string bytes = modelEncodeUtf8(text);
    for (const std::int16_t radix : { std::int16_t(10), std::int16_t(16) }) {
        std::string expected;
        for (char32_t value = 0; value <= 0x10FFFF; ++value) {
            if (!isScalarButLineBreak(value))
                continue;
            // The longest reference, "&#1114111;", takes 10 characters and a terminator.
            char reference[16];
            std::snprintf(reference, sizeof reference, radix == 16 ? "&#x%X;" : "&#%u;",
                static_cast<unsigned>(value));
            expected += reference;
        }
        const StreamResult result = encodeInPieces(bytes, {}, radix, false);
        ASSERT_TRUE(result.valid);
        // With both ends given, the search stops at the shorter text, so output that was cut short
        // is not read past its end.
        const auto difference
            = std::mismatch(expected.begin(), expected.end(), result.out.begin(), result.out.end());
        // A plain comparison keeps a failure from printing both texts, which run to megabytes.
        // Only 12 characters from the first difference are shown; if the output is merely too
        // long, that excerpt is empty.
        EXPECT_TRUE(result.out == expected)
            << "radix " << radix << ", first difference at "
            << expected.substr(difference.first - expected.begin(), 12);
    }
}

TEST(StreamingEncoder, LineBreakMayCrossTheEndOfAnInput)
{
    StreamingEncoder encoder(10, true);
    std::string out(64, '\0');
    std::size_t used = 0;
    // The CR ends one input and the LF begins the next. beginInput must keep the memory of the CR,
    // or the LF would count as a second break and add another "<br>".
    for (const std::string_view input : { "x\r", "\ny" }) {
        encoder.beginInput();
        used += encoder.encode(input, out.data() + used).value();
        // A final CR does not make an input incomplete; only an unfinished character does.
        ASSERT_TRUE(encoder.endInput());
    }
    out.resize(used);
    EXPECT_EQ(out, "&#120;<br>\r\n&#121;");
}

TEST(StreamingEncoder, InvalidOffsetIsTheWholeReadersWhereverCut)
{
    const std::string cases[] = {
        "ok\xFF",
        "\xC0\xAF",
        "ab\xE3\x81", // cut short at the end
        "a\xE3\x41z",
        "\xED\xA0\x80", // a surrogate
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xE0\x9F\xBF", // overlong
        "\xF0\x9F\x98", // four-byte sequence cut short
        "\x80",
        "abc\xC3",
    };
    for (const std::string& bytes : cases) {
        // value() throws if the model finds the bytes valid, so a row that is not really invalid
        // cannot pass unnoticed.
        const std::size_t expected = modelDecodeUtf8(bytes).invalidOffset.value();
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            // Bad bytes are refused by encode, while a sequence cut short by the end can surface
            // in endInput. The result hides which one it was, so one comparison fits both.
            const StreamResult result = encodeInPieces(bytes, { cut }, 10, false);
            EXPECT_FALSE(result.valid) << testing::PrintToString(bytes) << " cut " << cut;
            EXPECT_EQ(result.invalidOffset, expected)
                << testing::PrintToString(bytes) << " cut " << cut;
        }
        const StreamResult byBytes = encodeInPieces(bytes, everyByte(bytes.size()), 10, false);
        EXPECT_EQ(byBytes.invalidOffset, expected) << testing::PrintToString(bytes);
    }
}

TEST(StreamingEncoder, OffsetsCountFromTheStartOffsetOfTheInput)
{
    StreamingEncoder encoder(10, false);
    // The input's first byte counts as offset 3, so "a" and "b" are at 3 and 4 and the bad byte is
    // at 5.
    encoder.beginInput(3);
    std::string out(64, '\0');
    EXPECT_FALSE(encoder.encode("ab\xFF", out.data()).has_value());
    EXPECT_EQ(encoder.invalidOffset(), 5u);
    EXPECT_EQ(encoder.invalidByte(), 0xFF);
}

// The references of a mixed encoding: each decimal or hexadecimal, with its value.
std::vector<std::pair<bool, unsigned long>> references(const std::string& encoded)
{
    std::vector<std::pair<bool, unsigned long>> result;
    std::size_t at = 0;
    while ((at = encoded.find("&#", at)) != std::string::npos) {
        const bool hex = encoded[at + 2] == 'x';
        const std::size_t digits = at + (hex ? 3 : 2);
        // The conversion stops by itself at the semicolon, so the rest of the text may follow the
        // digits. "&#x41;" gives true and 65, "&#65;" gives false and 65.
        result.emplace_back(hex, std::stoul(encoded.substr(digits), nullptr, hex ? 16 : 10));
        // Moving past the marker is what lets the next search find a later reference instead of
        // this one again.
        at = digits;
    }
    return result;
}

TEST(StreamingEncoder, MixChoosesEitherRadixReproduciblyForASeed)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "\xE3\x81\x82"
                "a\xF0\x9F\x98\x80";
    const StreamResult first = encodeInPieces(text, {}, 10, false, ReferenceMix(42));
    // The same seed with other cuts: the choice of radix must follow the sequence of characters,
    // not the calls to encode.
    const StreamResult again
        = encodeInPieces(text, everyByte(text.size()), 10, false, ReferenceMix(42));
    const StreamResult other = encodeInPieces(text, {}, 10, false, ReferenceMix(43));
    EXPECT_EQ(first.out, again.out);
    // Each text has 600 references, so two seeds that choose independently would practically never
    // agree on all of them.
    EXPECT_NE(first.out, other.out);

    const auto mixed = references(first.out);
    const auto plain = references(encodeInPieces(text, {}, 10, false).out);
    // The loop below indexes both lists with one counter, so unequal sizes must end the test here.
    ASSERT_EQ(mixed.size(), plain.size());
    std::set<bool> radixes;
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        EXPECT_EQ(mixed[i].second, plain[i].second) << i;
        radixes.insert(mixed[i].first);
    }
    // The set holds true for hexadecimal and false for decimal; two members mean that both
    // occurred, though radix 10 was passed.
    EXPECT_EQ(radixes.size(), 2u);
}

} // namespace
