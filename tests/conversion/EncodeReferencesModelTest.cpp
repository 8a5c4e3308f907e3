// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Compares the encoder with a plain model of its rules: a per-unit walk, then "<br>" put in
// front of every CR LF of the result.
#include "EncodeReferences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

using namespace entiform;

namespace {

std::u16string modelReference(char32_t value, int radix)
{
    char digits[16];
    std::snprintf(
        digits, sizeof digits, radix == 16 ? "&#x%X;" : "&#%u;", static_cast<unsigned>(value));
    return std::u16string(digits, digits + std::char_traits<char>::length(digits));
}

std::u16string modelEncode(std::u16string_view text, int radix, bool flag)
{
    std::u16string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        const bool hasNext = i + 1 < text.size();
        if (u == u'\r' && hasNext && text[i + 1] == u'\n') {
            result += u"\r\n";
            ++i;
        } else if (u >= 0xD800 && u <= 0xDBFF && hasNext && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            result
                += modelReference(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00), radix);
            ++i;
        } else {
            result += modelReference(u, radix);
        }
    }
    if (flag) {
        std::u16string marked;
        for (std::size_t i = 0; i < result.size(); ++i) {
            if (result[i] == u'\r' && i + 1 < result.size() && result[i + 1] == u'\n')
                marked += u"<br>";
            marked += result[i];
        }
        result = marked;
    }
    return result;
}

class EncodeReferencesModel : public testing::TestWithParam<std::int16_t> { };

TEST_P(EncodeReferencesModel, EveryUnitAlone)
{
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        const std::u16string text(1, static_cast<char16_t>(unit));
        ASSERT_EQ(EncodeReferences(text, GetParam(), false), modelReference(unit, GetParam()))
            << "unit " << static_cast<unsigned>(unit);
    }
}

TEST_P(EncodeReferencesModel, EveryAstralCodePoint)
{
    std::u16string text;
    std::u16string expected;
    for (char32_t value = 0x10000; value <= 0x10FFFF; ++value) {
        text += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        expected += modelReference(value, GetParam());
    }
    EXPECT_EQ(EncodeReferences(text, GetParam(), false), expected);
}

// Every unit once, in one long text: its lows follow its highs only at DBFF DC00.
TEST_P(EncodeReferencesModel, AllUnitsInOneText)
{
    std::u16string text;
    for (char32_t unit = 0; unit < 0x10000; ++unit)
        text += static_cast<char16_t>(unit);
    for (bool flag : { false, true })
        EXPECT_EQ(EncodeReferences(text, GetParam(), flag), modelEncode(text, GetParam(), flag));
}

// Random texts over units at the rules' edges (CR, LF, surrogates, each change in the number of
// digits), of lengths around the block sizes of the encoder, so that every mix of them comes up
// at every position, text ends included.
TEST_P(EncodeReferencesModel, RandomTextsOfAwkwardUnits)
{
    static constexpr char16_t kAlphabet[]
        = { u'a', u'\r', u'\n', u'\r', u'\n', 0xD83D, 0xDE00, 0xDBFF, 0xDC00, u'\0', 9, 10, 15, 16,
              99, 100, 255, 256, 999, 1000, 4095, 4096, 9999, 10000, 0xFFFF };
    std::mt19937 random(20240601);
    for (int round = 0; round < 20000; ++round) {
        std::u16string text(random() % 70, u'\0');
        for (auto& unit : text)
            unit = kAlphabet[random() % std::size(kAlphabet)];
        for (bool flag : { false, true }) {
            ASSERT_EQ(EncodeReferences(text, GetParam(), flag), modelEncode(text, GetParam(), flag))
                << "round " << round << " flag " << flag;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Radixes, EncodeReferencesModel, testing::Values<std::int16_t>(10, 16));

} // namespace
