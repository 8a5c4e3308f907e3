// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "CodePage932.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

using namespace entiform;

namespace {

// Checks the conversion of UTF-16 text to code page 932 bytes and back, and the numbers carried by
// RuntimeError. Encoding runs once per table row, with the row's name as the test name, while
// decoding and the error numbers have tests of their own.
struct EncodeCase {
    const char* name;
    const char16_t* text;
    const char* bytes;
};

class CodePage932Encode : public testing::TestWithParam<EncodeCase> { };

TEST_P(CodePage932Encode, Bytes)
{
    const EncodeCase& row = GetParam();
    // Both literals are read up to their terminating NUL, so a row cannot hold an embedded one.
    EXPECT_EQ(toCodePage932(QStringView(row.text)), QByteArray(row.bytes));
}

// A character outside the code page gives one question mark, also when it is a surrogate pair. The
// lone surrogate's literal is split because the b after it would be read as another hex digit of
// the escape.
INSTANTIATE_TEST_SUITE_P(Texts, CodePage932Encode,
    testing::Values(EncodeCase { "Empty", u"", "" }, EncodeCase { "Ascii", u"abc", "abc" },
        EncodeCase { "Hiragana", u"あい", "\x82\xa0\x82\xa2" },
        EncodeCase { "HalfWidthKatakana", u"ｱｲ", "\xb1\xb2" },
        EncodeCase { "Kanji", u"漢", "\x8a\xbf" },
        EncodeCase { "UnmappablePair", u"a\U0001F600b", "a?b" },
        EncodeCase { "LoneSurrogate",
            u"a\xD800"
            u"b",
            "a?b" }),
    [](const testing::TestParamInfo<EncodeCase>& row) { return row.param.name; });

TEST(CodePage932, DecodeRoundTripAndBrokenBytes)
{
    // 82 A0 is a two-byte character and B1 a single-byte one, so the decoder has to tell lead
    // bytes from half-width katakana.
    EXPECT_EQ(fromCodePage932("abc\x82\xa0\xb1"), QStringLiteral("abcあｱ"));
    // A lone lead byte at the end is dropped.
    EXPECT_EQ(fromCodePage932("ab\x82"), QStringLiteral("ab"));
    EXPECT_EQ(fromCodePage932(QByteArrayView()), QString());
}

TEST(RuntimeError, CarriesItsNumber)
{
    for (const int number :
        { RuntimeErrorNumber::kInvalidProcedureCall, RuntimeErrorNumber::kSetNotSupportedAtRunTime,
            RuntimeErrorNumber::kSetNotPermitted }) {
        // Only RuntimeError is caught, so an exception of another type would leave the test body
        // and fail it.
        try {
            throw RuntimeError(number);
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), number);
            EXPECT_STRNE(error.what(), "");
        }
    }
    // The plain numbers pin the constants, which the loop above compares only with themselves.
    EXPECT_EQ(RuntimeErrorNumber::kInvalidProcedureCall, 5);
    EXPECT_EQ(RuntimeErrorNumber::kSetNotSupportedAtRunTime, 382);
    EXPECT_EQ(RuntimeErrorNumber::kSetNotPermitted, 387);
}

} // namespace
