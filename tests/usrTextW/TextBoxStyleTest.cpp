// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextBoxStyle.h"
#include "EditWindow.h"

#include <gtest/gtest.h>

using namespace entiform;

namespace {

// One row of the table: three arguments for textBoxStyle() and the exact value expected.
// GoogleTest makes name part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct StyleCase {
    const char* name;
    bool locked;
    bool multiLine;
    qint32 scrollBars;
    quint32 style;
};

class TextBoxStyleBits : public testing::TestWithParam<StyleCase> { };

TEST_P(TextBoxStyleBits, FromTheFields)
{
    const StyleCase& row = GetParam();
    EXPECT_EQ(textBoxStyle(row.locked, row.multiLine, row.scrollBars), row.style);
}

// Bits expected whatever the fields are. The InputBox row is this plus 0x4 for multi-line and
// 0x200000 for scrollBars 2: 0x502000C4.
constexpr quint32 kAlways = 0x500000C0;

// scrollBars counts only with multiLine, and then only its low two bits: 6 is binary 110, so it
// gives 0x200000 just as 2 does. locked adds 0x800 to either kind.
INSTANTIATE_TEST_SUITE_P(Fields, TextBoxStyleBits,
    testing::Values(StyleCase { "InputBox", false, true, 2, 0x502000C4 },
        StyleCase { "SingleLine", false, false, 0, kAlways },
        StyleCase { "SingleLineIgnoresBars", false, false, 3, kAlways },
        StyleCase { "SingleLineLocked", true, false, 2, kAlways | 0x800 },
        StyleCase { "MultiLineNoBars", false, true, 0, kAlways | 0x4 },
        StyleCase { "Horizontal", false, true, 1, kAlways | 0x4 | 0x100000 },
        StyleCase { "Both", false, true, 3, kAlways | 0x4 | 0x300000 },
        StyleCase { "BothLocked", true, true, 3, kAlways | 0x804 | 0x300000 },
        StyleCase { "OnlyLowTwoBitsCount", false, true, 6, kAlways | 0x4 | 0x200000 }),
    [](const testing::TestParamInfo<StyleCase>& row) { return row.param.name; });

// The product keeps 16 bits and is then widened with its sign: 64 * 512 = 0x8000 becomes
// 0xFFFF8000, and -1 * 512 becomes 0xFFFFFE00.
TEST(TextBoxExStyle, BorderStyleTimes512In16Bits)
{
    EXPECT_EQ(textBoxExStyle(0), 0u);
    EXPECT_EQ(textBoxExStyle(1), EditStyle::kClientEdge);
    EXPECT_EQ(textBoxExStyle(2), 0x400u);
    EXPECT_EQ(textBoxExStyle(-1), 0xFFFFFE00u);
    EXPECT_EQ(textBoxExStyle(64), 0xFFFF8000u);
}

struct LayoutCase {
    const char* name;
    qint32 mode;
    int width;
    int height;
    QRect place;
};

class TextBoxLayoutPlace : public testing::TestWithParam<LayoutCase> { };

TEST_P(TextBoxLayoutPlace, PerMode)
{
    const LayoutCase& row = GetParam();
    const QRect place = textBoxRect(row.mode, row.width, row.height);
    EXPECT_EQ(place.x(), row.place.x());
    EXPECT_EQ(place.y(), row.place.y());
    EXPECT_EQ(place.width(), row.place.width());
    EXPECT_EQ(place.height(), row.place.height());
}

// Mode 0 keeps the whole box, mode 1 gives up 40 pixels on the left, the other modes here also 16
// at the top. Sizes are not held at zero: in mode 2 a 25 by 10 box gives 25 - 40 = -15 and 10 - 16
// = -6.
INSTANTIATE_TEST_SUITE_P(Modes, TextBoxLayoutPlace,
    testing::Values(LayoutCase { "Mode0", 0, 320, 240, QRect(0, 0, 320, 240) },
        LayoutCase { "Mode1", 1, 320, 240, QRect(40, 0, 280, 240) },
        LayoutCase { "Mode2", 2, 320, 240, QRect(40, 16, 280, 224) },
        LayoutCase { "Mode3", 3, 320, 240, QRect(40, 16, 280, 224) },
        LayoutCase { "ModeMinus1", -1, 320, 240, QRect(40, 16, 280, 224) },
        LayoutCase { "NarrowMode1", 1, 30, 100, QRect(40, 0, -10, 100) },
        LayoutCase { "NarrowAndLowMode2", 2, 25, 10, QRect(40, 16, -15, -6) },
        LayoutCase { "NarrowMode0", 0, 25, 10, QRect(0, 0, 25, 10) }),
    [](const testing::TestParamInfo<LayoutCase>& row) { return row.param.name; });

TEST(TextBoxOffsets, GutterAndRuler)
{
    const struct {
        qint32 mode;
        int gutter;
        int ruler;
    } rows[] = { { 0, 0, 0 }, { 1, 40, 0 }, { 2, 40, 16 }, { 3, 40, 0 }, { -1, -40, 0 } };
    for (const auto& row : rows) {
        EXPECT_EQ(gutterOffset(row.mode), row.gutter) << row.mode;
        EXPECT_EQ(rulerOffset(row.mode), row.ruler) << row.mode;
    }
}

TEST(FontPoints, TwoThirdsRoundedHalfToEven)
{
    // Halves show the rounding: 9.75 * 2 / 3 = 6.5 goes down to 6, while 8.25 gives 5.5 and 11.25
    // gives 7.5, which go up to 6 and 8.
    const struct {
        float fontSize;
        qint32 points;
    } rows[] = { { 9.0f, 6 }, { 8.25f, 6 }, { 10.0f, 7 }, { 9.75f, 6 }, { 11.25f, 8 }, { 12.0f, 8 },
        { 0.5f, 0 } };
    for (const auto& row : rows)
        EXPECT_EQ(fontPoints(row.fontSize), row.points) << row.fontSize;
}

} // namespace
