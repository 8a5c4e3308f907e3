// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The program's UTF-8 reader, in one piece, cut anywhere and byte by byte, and its writer.
#include "Utf8Sequence.h"
#include "Utf8Stream.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace entiform;

namespace {

// Outcome of one read. An empty invalidOffset means the whole input was accepted, the check at its
// end included.
struct ReadResult {
    std::u32string points; // those before an invalid byte too
    std::optional<std::size_t> invalidOffset;
};

// Feeds the bytes piece by piece to one reader. The cuts are positions in ascending order, none
// beyond the size, since each length is end - start in an unsigned type. "abc" with the cut 1 is
// fed as "a" and "bc".
ReadResult readInPieces(std::string_view bytes, const std::vector<std::size_t>& cuts)
{
    Utf8Stream reader;
    reader.begin();
    ReadResult result;
    std::size_t start = 0;
    std::vector<std::size_t> ends = cuts;
    // The size as last end makes the tail a piece too. Without cuts the text is one piece, and a
    // cut at 0 or at the size adds an empty piece.
    ends.push_back(bytes.size());
    for (const std::size_t end : ends) {
        // The points arrive during the call, so those decoded before a refusal are in the result
        // already.
        if (!reader.feed(
                bytes.substr(start, end - start), [&](char32_t c) { result.points += c; })) {
            result.invalidOffset = reader.invalidOffset();
            return result;
        }
        start = end;
    }
    // A sequence still open after the last piece shows up only here: a lone C3 could be completed
    // by a next piece, so feed has to accept it.
    if (!reader.end())
        result.invalidOffset = reader.invalidOffset();
    return result;
}

// The bytes read whole, with each single cut, and byte by byte.
std::vector<ReadResult> readEveryWay(std::string_view bytes)
{
    std::vector<ReadResult> results { readInPieces(bytes, {}) };
    std::vector<std::size_t> everyByte;
    // Both ends count as cuts, so empty pieces are tried as well. Three bytes give six results:
    // one whole, four with a single cut, one byte by byte.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        results.push_back(readInPieces(bytes, { cut }));
        if (cut > 0 && cut < bytes.size())
            everyByte.push_back(cut);
    }
    results.push_back(readInPieces(bytes, everyByte));
    return results;
}

std::string written(std::u32string_view points)
{
    std::string bytes;
    for (const char32_t c : points) {
        // Four bytes hold the longest UTF-8 sequence. There is no terminator, so the returned
        // length decides how much is appended.
        char sequence[4];
        bytes.append(sequence, encodeUtf8Sequence(c, sequence));
    }
    return bytes;
}

struct ValidCase {
    const char* name;
    std::string bytes;
    std::u32string points;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in place of the raw
// contents.
void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }

class Utf8Valid : public testing::TestWithParam<ValidCase> { };

TEST_P(Utf8Valid, ReadsEveryWay)
{
    for (const ReadResult& result : readEveryWay(GetParam().bytes)) {
        EXPECT_FALSE(result.invalidOffset.has_value());
        EXPECT_EQ(result.points, GetParam().points);
    }
}

TEST_P(Utf8Valid, WritesBack) { EXPECT_EQ(written(GetParam().points), GetParam().bytes); }

// The multi-byte rows hold the first and last point of each length, and U+D7FF and U+E000 on
// either side of the surrogates. A zero byte needs the counting constructor, as a literal would
// end there. Literals are split before a letter such as "a", which a hex escape would otherwise
// take as another digit.
const ValidCase kValid[] = {
    { "Empty", "", U"" },
    { "Ascii", "Hello, world", U"Hello, world" },
    { "Nul", std::string(1, '\0'), std::u32string(1, U'\0') },
    { "LongAsciiRun", "abcdefghijklmnopqrstuvwxyz0123456789",
        U"abcdefghijklmnopqrstuvwxyz0123456789" },
    { "TwoBytes", "\xC2\x80\xDF\xBF", U"\u0080\u07FF" },
    { "ThreeBytes", "\xE0\xA0\x80\xE3\x81\x82\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
        U"\u0800\u3042\uD7FF\uE000\uFFFF" },
    { "FourBytes", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
        U"\U00010000\U0001F600\U0010FFFF" },
    { "ByteOrderMarkKept",
        "\xEF\xBB\xBF"
        "a",
        U"\uFEFF"
        "a" },
    { "MixedAfterAsciiBlock", "abcdefgh\xE6\x97\xA5\xF0\xA0\xAE\xB7z",
        U"abcdefgh\u65E5\U00020BB7z" },
    { "CrLf", "a\r\nb\rc\n", U"a\r\nb\rc\n" },
};
// GoogleTest allows only letters, digits and underscores in these names, and each must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Valid, testing::ValuesIn(kValid),
    [](const auto& test) { return std::string(test.param.name); });

struct InvalidCase {
    const char* name;
    std::string bytes;
    // Where the refused sequence starts, not the byte that breaks it: for "a" F0 9F 98 it is 1,
    // though the input ends at 4.
    std::size_t offset;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class Utf8Invalid : public testing::TestWithParam<InvalidCase> { };

TEST_P(Utf8Invalid, ReportsOffsetOfFirstInvalidByteEveryWay)
{
    const std::string& bytes = GetParam().bytes;
    const std::size_t offset = GetParam().offset;
    // The text before the offset must be valid by itself. Reading it gives the points expected of
    // every way of cutting, so the table needs no column for them.
    const ReadResult valid = readInPieces(bytes.substr(0, offset), {});
    ASSERT_FALSE(valid.invalidOffset.has_value());
    const std::u32string& before = valid.points;
    for (const ReadResult& result : readEveryWay(bytes)) {
        ASSERT_TRUE(result.invalidOffset.has_value());
        EXPECT_EQ(*result.invalidOffset, offset);
        EXPECT_EQ(result.points, before);
    }
}

// Among the rows are forms longer than needed (E0 9F BF would be U+07FF, which fits two bytes) and
// a value past the end of Unicode (F4 90 80 80 would be 0x110000).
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

TEST(Utf8RoundTrip, EveryScalarValue)
{
    std::u32string points;
    for (char32_t value = 0; value <= 0x10FFFF; ++value) {
        // Surrogates have no UTF-8 form, which leaves 0x110000 - 0x800 = 1112064 values in one
        // text.
        if (value < 0xD800 || value > 0xDFFF)
            points += value;
    }
    const ReadResult result = readInPieces(written(points), {});
    ASSERT_FALSE(result.invalidOffset.has_value());
    EXPECT_EQ(result.points, points);
}

} // namespace
