// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "BandLayout.h"
#include "CommandButtons.h"
#include "KeyCodes.h"
#include "MenuItems.h"
#include "VersionText.h"
#include "WindowLanguage.h"
#include "WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>

using namespace entiform;

namespace {

Bands startBands(int splitTop)
{
    Bands b;
    b.txtW = { 0, 0, 1695, 1335 };
    b.pic = { 0, splitTop, 615, 40 };
    b.pic2 = { 0, 1320, 6855, 375 };
    b.txt = { 0, 1800, 1455, 855 };
    b.wb = { 0, 1800, 1935, 1215 };
    return b;
}

struct LayoutCase {
    const char* name;
    int splitTop;
    int clientWidth;
    int clientHeight;
    Bands expected;
};

class LayoutBandsTest : public testing::TestWithParam<LayoutCase> { };

TEST_P(LayoutBandsTest, PlacesTheFourBands)
{
    const LayoutCase& c = GetParam();
    const Bands b = layoutBands(startBands(c.splitTop), c.clientWidth, c.clientHeight);
    EXPECT_EQ(b.txtW, c.expected.txtW);
    EXPECT_EQ(b.pic, c.expected.pic);
    EXPECT_EQ(b.pic2, c.expected.pic2);
    EXPECT_EQ(b.txt, c.expected.txt);
    EXPECT_EQ(b.wb, c.expected.wb);
}

const TwipsRect kOldTxtW { 0, 0, 1695, 1335 };
const TwipsRect kOldTxt { 0, 1800, 1455, 855 };
const TwipsRect kOldWb { 0, 1800, 1935, 1215 };

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutBandsTest,
    testing::Values(LayoutCase { "Designed", 640, 7350, 2775,
                        { { 0, 0, 7350, 640 }, { 0, 640, 7350, 40 }, { 0, 680, 7350, 375 },
                            { 0, 1055, 7350, 1720 }, { 0, 1055, 7350, 1720 } } },
        // Output area exactly zero high.
        LayoutCase { "OutputEmpty", 640, 3000, 1055,
            { { 0, 0, 3000, 640 }, { 0, 640, 3000, 40 }, { 0, 680, 3000, 375 },
                { 0, 1055, 3000, 0 }, { 0, 1055, 3000, 0 } } },
        // A minimized window reports a client area of zero size.
        LayoutCase { "ZeroSize", 640, 0, 0,
            { { 0, 0, 0, 640 }, { 0, 640, 0, 40 }, { 0, 680, 0, 375 }, kOldTxt, kOldWb } },
        // Splitter below the client area: the output area keeps its old place.
        LayoutCase { "SplitterBelowClient", 5000, 4000, 3000,
            { { 0, 0, 4000, 5000 }, { 0, 5000, 4000, 40 }, { 0, 5040, 4000, 375 }, kOldTxt,
                kOldWb } },
        // Splitter above the client area: the input box keeps its old place.
        LayoutCase { "NegativeSplitter", -300, 4000, 3000,
            { kOldTxtW, { 0, -300, 4000, 40 }, { 0, -260, 4000, 375 }, { 0, 115, 4000, 2885 },
                { 0, 115, 4000, 2885 } } },
        // Splitter positions at the ends of the 32-bit range: sums stay within it.
        LayoutCase { "SplitterAtIntMax", INT_MAX, 4000, 3000,
            { { 0, 0, 4000, INT_MAX }, { 0, INT_MAX, 4000, 40 }, { 0, INT_MAX, 4000, 375 }, kOldTxt,
                kOldWb } },
        LayoutCase { "SplitterAtIntMin", INT_MIN, 4000, 3000,
            { kOldTxtW, { 0, INT_MIN, 4000, 40 }, { 0, INT_MIN + 40, 4000, 375 },
                { 0, INT_MIN + 415, 4000, INT_MAX }, { 0, INT_MIN + 415, 4000, INT_MAX } } }),
    [](const testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.name); });

struct DragCase {
    int top;
    double offset;
    int clientHeight;
    int expected;
};

class SplitterDragTopTest : public testing::TestWithParam<DragCase> { };

TEST_P(SplitterDragTopTest, AddsTheOffsetWithinLimits)
{
    const DragCase& c = GetParam();
    EXPECT_EQ(splitterDragTop(c.top, c.offset, c.clientHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitterDragTopTest,
    testing::Values(DragCase { 900, 300, 3000, 1200 }, // pointer 20 pixels below the bar's top
        DragCase { 900, -150, 3000, 750 },
        DragCase { 900, 10.5, 3000, 910 }, // halves go to the even neighbour
        DragCase { 900, 11.5, 3000, 912 },
        // Lowest: the strip and an output area of the least height below the bar.
        DragCase { 900, 5000, 3000, 3000 - 40 - 375 - 600 },
        DragCase { 900, 1e300, 3000, 3000 - 40 - 375 - 600 },
        DragCase { 900, -2000, 3000, 600 }, // highest: the input box at its least height
        DragCase { 900, -1e300, 3000, 600 },
        DragCase { 10, 5, 20, 600 })); // client too low for both: the input box wins

TEST(SplitterLayoutTop, WithinTheRangeTheClientAreaAllows)
{
    struct Case {
        int stored;
        int clientHeight;
        int expected;
    };
    const Case cases[] = {
        { 640, 3000, 640 }, // within reach: as stored
        { 1985, 3000, 1985 }, // the lowest place itself
        { 1986, 3000, 1985 }, // below it: moved up to it
        { 12000, 2400, 1385 }, // stored under a maximized window, opened in normal size
        { INT_MAX, 3000, 1985 }, { 600, 3000, 600 }, // the highest place itself
        { 599, 3000, 600 }, { -300, 3000, 600 }, // above the client area
        { INT_MIN, 3000, 600 }, { 640, 20, 600 }, // client too low for both
        { 640, 0, 600 }, // a client area of zero size (minimized)
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitterLayoutTop(c.stored, c.clientHeight), c.expected)
            << c.stored << " in " << c.clientHeight;
}

TEST(LeastClientSize, HoldsTheVisibleButtonsAndBothBoxes)
{
    EXPECT_EQ(leastClientWidth(), 4320 + 1095); // cmd(5) is hidden
    EXPECT_EQ(leastClientHeight(), 600 + 40 + 375 + 600);
    // At the least height the bar has one place, and every band its least size.
    for (const int stored : { INT_MIN, 0, 640, 5000, INT_MAX })
        EXPECT_EQ(splitterLayoutTop(stored, leastClientHeight()), kLeastBoxHeight) << stored;
}

TEST(VersionText, TitleVersionTabAuthor)
{
    EXPECT_EQ(versionText(QStringLiteral("Entiform"), 1, 0, 1),
        QStringLiteral("Entiform Ver1.0.1\t作者 ミルテア"));
    EXPECT_EQ(versionText(QStringLiteral("Entiform"), 2, 3, 45),
        QStringLiteral("Entiform Ver2.3.45\t作者 ミルテア"));
}

TEST(PlaceWindowRect, FittingRectanglesStayAndOthersAreFitted)
{
    const QList<QRect> screens { QRect(0, 0, 1280, 800), QRect(-1024, 0, 1024, 768) };
    const QPoint primary(0, 0);
    struct Case {
        const char* what;
        QRect stored;
        QRect expected;
    };
    const Case cases[] = {
        { "inside the primary screen", QRect(100, 50, 467, 187), QRect(100, 50, 467, 187) },
        { "inside the left screen", QRect(-1000, 10, 467, 187), QRect(-1000, 10, 467, 187) },
        { "filling the primary screen", QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800) },
        { "zero size inside", QRect(300, 300, 0, 0), QRect(300, 300, 0, 0) },
        // Moved the least way onto the screen it overlaps most, size kept.
        { "past the top-left corner", QRect(-80, -40, 467, 187), QRect(0, 0, 467, 187) },
        { "past the bottom-right corner", QRect(1200, 700, 467, 187), QRect(813, 613, 467, 187) },
        { "mostly on the left screen", QRect(-400, 700, 467, 187), QRect(-467, 581, 467, 187) },
        // Larger than its screen: shrunk to it on that side only.
        { "taller than the screen", QRect(100, 50, 467, 900), QRect(100, 0, 467, 800) },
        { "larger both ways", QRect(399, 280, 1600, 1030), QRect(0, 0, 1280, 800) },
        // On no screen at all: at the primary screen's top-left, then fitted there.
        { "on no screen", QRect(5000, 5000, 467, 187), QRect(0, 0, 467, 187) },
        { "on no screen, too large", QRect(5000, 5000, 2000, 187), QRect(0, 0, 1280, 187) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeWindowRect(c.stored, screens, primary), c.expected) << c.what;

    // A scale of 2 on a 1600 x 1000 screen: the window stored at scale 1 no longer fits.
    EXPECT_EQ(placeWindowRect(QRect(399, 280, 1280, 824), { QRect(0, 0, 800, 500) }, primary),
        QRect(0, 0, 800, 500));
    // Without any screen the stored size opens at the given corner.
    EXPECT_EQ(
        placeWindowRect(QRect(100, 100, 467, 187), {}, QPoint(10, 20)), QRect(10, 20, 467, 187));
}

TEST(FormKeyCode, FunctionKeysLettersDigits)
{
    EXPECT_EQ(formKeyCode(Qt::Key_F1), 112);
    EXPECT_EQ(formKeyCode(Qt::Key_F6), 117);
    EXPECT_EQ(formKeyCode(Qt::Key_F12), 123);
    EXPECT_EQ(formKeyCode(Qt::Key_A), 65);
    EXPECT_EQ(formKeyCode(Qt::Key_X), 88);
    EXPECT_EQ(formKeyCode(Qt::Key_0), 48);
    EXPECT_EQ(formKeyCode(Qt::Key_F13), 0);
    EXPECT_EQ(formKeyCode(Qt::Key_Escape), 0);
}

TEST(FormShiftState, AddsShiftCtrlAlt)
{
    EXPECT_EQ(formShiftState(Qt::NoModifier), 0);
    EXPECT_EQ(formShiftState(Qt::ShiftModifier), 1);
    EXPECT_EQ(formShiftState(Qt::ControlModifier), 2);
    EXPECT_EQ(formShiftState(Qt::AltModifier), 4);
    EXPECT_EQ(formShiftState(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier), 3);
}

TEST(CommandForCaption, ExactCaptionsOnly)
{
    const struct {
        const char16_t* caption;
        int command;
    } cases[]
        = { { u"10進変換", kCmdDecimal }, { u"16進変換", kCmdHex }, { u"文字変換", kCmdDecode },
              { u"コピー", kCmdCopy }, { u"クリア", kCmdClear }, { u"画像作成", kCmdPng } };
    for (const auto& c : cases)
        EXPECT_EQ(commandForCaption(QString::fromUtf16(c.caption)), c.command);
    EXPECT_EQ(commandForCaption(QString()), -1);
    EXPECT_EQ(commandForCaption(QStringLiteral("コピー ")), -1);
    EXPECT_EQ(commandForCaption(QStringLiteral("&コピー")), -1);
}

TEST(CommandButtonRects, DesignedPlacesUnlessACaptionNeedsMore)
{
    const int lefts[] = { 0, 1080, 2160, 3240, 4320, 5400 };
    const auto designed = commandButtonRects();
    for (std::size_t i = 0; i < designed.size(); ++i)
        EXPECT_EQ(designed[i], (TwipsRect { lefts[i], 0, 1095, 375 })) << i;
    // Needs up to the designed width change nothing; a wider one pushes the later buttons.
    const auto widened = commandButtonRects({ 1095, 1400, 10, 0, 1095, 1095 });
    EXPECT_EQ(widened[0], designed[0]);
    EXPECT_EQ(widened[1], (TwipsRect { 1080, 0, 1400, 375 }));
    for (std::size_t i = 2; i < widened.size(); ++i)
        EXPECT_EQ(widened[i], (TwipsRect { lefts[i] + 305, 0, 1095, 375 })) << i;
    EXPECT_EQ(leastClientWidth(widened), 4320 + 305 + 1095); // cmd(5) is hidden
}

TEST(WindowLanguage, JapaneseOnlyBeforeEnglish)
{
    const struct {
        QStringList languages;
        WindowLanguage expected;
    } cases[] = {
        { { QStringLiteral("ja-JP"), QStringLiteral("ja-Jpan-JP"), QStringLiteral("ja") },
            WindowLanguage::Japanese },
        { { QStringLiteral("en-US"), QStringLiteral("en") }, WindowLanguage::English },
        { { QStringLiteral("ja"), QStringLiteral("en") }, WindowLanguage::Japanese },
        { { QStringLiteral("en-GB"), QStringLiteral("ja-JP") }, WindowLanguage::English },
        // Other languages before both do not count; neither one at all is English.
        { { QStringLiteral("de-DE"), QStringLiteral("ja_JP.UTF-8") }, WindowLanguage::Japanese },
        { { QStringLiteral("fr-FR"), QStringLiteral("de") }, WindowLanguage::English },
        { { QStringLiteral("C") }, WindowLanguage::English },
        { {}, WindowLanguage::English },
        // The primary subtag decides, in any letter case; "jav" (Javanese) is not "ja".
        { { QStringLiteral("JA-jp") }, WindowLanguage::Japanese },
        { { QStringLiteral("ja@x") }, WindowLanguage::Japanese },
        { { QStringLiteral("jav"), QStringLiteral("en") }, WindowLanguage::English },
        { { QStringLiteral("eng"), QStringLiteral("ja") }, WindowLanguage::Japanese },
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseWindowLanguage(c.languages), c.expected)
            << c.languages.join(u',').toStdString();
    EXPECT_EQ(readMeFileName(WindowLanguage::Japanese), QStringLiteral("ReadMe.txt"));
    EXPECT_EQ(readMeFileName(WindowLanguage::English), QStringLiteral("ReadMe.en.txt"));
}

TEST(MenuItem, MissingIndexIsNull)
{
    int stand = 0; // an address standing for an item; never used as one
    auto* breaks = reinterpret_cast<QAction*>(&stand);
    const std::map<int, QAction*> items { { kOptionItemBreaks, breaks } };
    EXPECT_EQ(menuItem(items, kOptionItemBreaks), breaks);
    EXPECT_EQ(menuItem(items, kHelpItemUpdate), nullptr);
}

} // namespace
