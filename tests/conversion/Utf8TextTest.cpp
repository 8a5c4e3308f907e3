// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "Utf8Text.h"
#include "Utf8Model.h"

#include <gtest/gtest.h>

#include <string>

using namespace entiform;

namespace {

// The same text in both encodings. The name only labels failures, so it may contain spaces.
struct TextCase {
    const char* name;
    std::u16string text;
    std::string bytes;
};

// U+1F600 is two units in UTF-16 but a single sequence of four bytes in UTF-8, so the pair must be
// joined before encoding.
const TextCase kWellFormed[] = {
    { "empty", u"", "" },
    { "ascii", u"info@example.jp", "info@example.jp" },
    { "two bytes", u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF" },
    { "three bytes", u"\u3042\uFFFD\uFFFF", "\xE3\x81\x82\xEF\xBF\xBD\xEF\xBF\xBF" },
    { "four bytes", u"\U0001F600\U0010FFFF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF" },
};

TEST(Utf8Text, WellFormedTextsGoBothWays)
{
    for (const TextCase& c : kWellFormed) {
        EXPECT_EQ(utf8FromUtf16(c.text), c.bytes) << c.name;
        EXPECT_EQ(utf16FromUtf8(c.bytes), c.text) << c.name;
        // Holds the model to the table as well, because the next test takes its expectations from
        // the model alone.
        EXPECT_EQ(utf8FromUtf16(c.text), modelEncodeUtf8(c.text)) << c.name;
    }
}

TEST(Utf8Text, LoneSurrogatesBecomeReplacementCharacters)
{
    // A unit may be alone at the end, between letters, before a valid pair (the first DBFF) or in
    // the wrong order (DFFF before D800).
    const std::u16string lone[]
        = { u"\xD800", u"a\xDC00z", u"\xDBFF\xDBFF\xDFFF", u"\xDFFF\xD800" };
    for (const std::u16string& text : lone)
        EXPECT_EQ(utf8FromUtf16(text), modelEncodeUtf8(text));
}

// The count goes by bytes, not by sequences: ED A0 80 gives three replacements. Reading resumes at
// the byte after the refused one, so the "a" after E3 81 survives.
TEST(Utf8Text, EachBadByteBecomesOneReplacementCharacter)
{
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        { "\x80", u"\uFFFD" }, { "a\xFFz", u"a\uFFFDz" },
        { "\xC0\xAF", u"\uFFFD\uFFFD" }, // overlong: the lead starts nothing
        { "\xE3\x81", u"\uFFFD\uFFFD" }, // cut by the end
        { "\xE3\x81"
          "a",
            u"\uFFFD\uFFFDa" }, // cut by a byte that starts anew
        { "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD" }, // an encoded surrogate
    };
    // The rows have no names, so a failure shows the bytes themselves.
    for (const auto& c : cases)
        EXPECT_EQ(utf16FromUtf8(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

} // namespace
