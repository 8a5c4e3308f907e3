// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "RenderTextPicture.h"
#include "EmojiText.h"
#include "modGDI.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace entiform;

namespace {

// Checks the pictures that renderTextPicture returns by measuring them and reading their pixels.
// One parameterised suite compares size and inked rows with font metrics for texts with different
// line breaks, and single tests cover colours and the size limits. The last suite crops a rendered
// emoji sequence to its ink and compares it with the same text painted directly in the emoji font.
// Pixel checks treat whatever differs from the key colour as ink, so the helpers depend on
// kPngColorKey being the background.
constexpr QRgb kText = 0xFF000000;

QFont boldFont()
{
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

// Measures against an image rather than the screen, because a point size turns into pixels through
// the DPI of the paint device.
QFontMetrics imageMetrics(const QFont& font)
{
    static const QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    return QFontMetrics(font, &probe);
}

// Alpha is masked off, so a pixel counts as key by its colour alone.
bool isKey(QRgb pixel) { return (pixel & RGB_MASK) == (kPngColorKey & RGB_MASK); }

// Number of pixels in the band of rows [top, bottom) that are not the key colour.
int inkInRows(const QImage& picture, int top, int bottom)
{
    int ink = 0;
    for (int y = top; y < bottom && y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += isKey(picture.pixel(x, y)) ? 0 : 1;
    return ink;
}

struct SizeCase {
    // Becomes part of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QString text;
    // A break at the end opens one more, empty line: "abc\r\n" counts as 2 and "\r\n\n" as 3.
    int lines;
    QString widest;
};

class PictureSize : public testing::TestWithParam<SizeCase> { };

TEST_P(PictureSize, CoversAllLines)
{
    const SizeCase& c = GetParam();
    const QFont font = boldFont();
    const QFontMetrics metrics = imageMetrics(font);
    const QImage picture = renderTextPicture(c.text, font, kPngColorKey, kText);

    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.height(), c.lines * metrics.lineSpacing());
    // An empty text has an advance of 0, yet the picture must still be 1 pixel wide.
    EXPECT_EQ(picture.width(), std::max(1, metrics.horizontalAdvance(c.widest)));
    for (int line = 0; line < c.lines; ++line) {
        const int top = line * metrics.lineSpacing();
        // "\r\n" comes first in the pattern so that the pair counts as one break; with "\r" ahead
        // of it, "ab\r\nc" would split into three parts instead of two.
        const bool hasText = !c.text.split(QRegularExpression("\r\n|\n|\r"))[line].isEmpty();
        // Works both ways: a line with text must leave ink in its own band, and an empty one, such
        // as the middle of "a\r\n\r\nb", must stay bare.
        EXPECT_EQ(inkInRows(picture, top, top + metrics.lineSpacing()) > 0, hasText)
            << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, PictureSize,
    testing::Values(SizeCase { "one", "info@example.jp", 1, "info@example.jp" },
        SizeCase { "crlf", "ab\r\nWWWWWWWW\r\nc", 3, "WWWWWWWW" },
        SizeCase { "lf", "WWWW\nab", 2, "WWWW" }, SizeCase { "lone_cr", "x\ryy", 2, "yy" },
        SizeCase {
            "japanese", QString::fromUtf8("山田\r\n太郎です"), 2, QString::fromUtf8("太郎です") },
        SizeCase { "trailing_break", "abc\r\n", 2, "abc" },
        SizeCase { "empty_line_between", "a\r\n\r\nb", 3, "a" }, SizeCase { "empty", "", 1, "" },
        SizeCase { "breaks_only", "\r\n\n", 3, "" }),
    [](const testing::TestParamInfo<SizeCase>& param) { return param.param.name; });

TEST(RenderTextPicture, BackgroundIsKeyAndTextIsForeground)
{
    const QImage picture = renderTextPicture("Hello", boldFont(), kPngColorKey, kText);
    EXPECT_TRUE(isKey(picture.pixel(picture.width() - 1, picture.height() - 1)));
    bool foregroundSeen = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            EXPECT_EQ(qAlpha(picture.pixel(x, y)), 255);
            // One pixel of the exact text colour is enough, since smoothed glyph edges may be
            // blends.
            foregroundSeen |= (picture.pixel(x, y) & RGB_MASK) == (kText & RGB_MASK);
        }
    EXPECT_TRUE(foregroundSeen);
}

TEST(RenderTextPicture, ForegroundEqualToKeyStillShowsText)
{
    // Text drawn in the key colour itself would count as background everywhere, so ink here proves
    // that another colour was used.
    const QImage picture = renderTextPicture("Hello", boldFont(), kPngColorKey, kPngColorKey);
    EXPECT_GT(inkInRows(picture, 0, picture.height()), 0);
}

TEST(RenderTextPicture, HugeLineIsCutToTheLimit)
{
    const QImage picture
        = renderTextPicture(QString(200000, u'W'), boldFont(), kPngColorKey, kText);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), kMaxPictureSide);
    // The cast comes before the multiplication, so the product is computed in 64 bits and cannot
    // overflow int.
    EXPECT_LE(qint64(picture.width()) * picture.height(), kMaxPicturePixels);
}

TEST(RenderTextPicture, ManyLinesAreCutToTheLimit)
{
    const QImage picture
        = renderTextPicture(QString("a\n").repeated(10000), boldFont(), kPngColorKey, kText);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.height(), kMaxPictureSide);
}

// The part of a picture that is not the key colour.
QImage inkOf(const QImage& picture)
{
    // Starts null and grows to the bounding box of the ink. If there is no ink it stays null, and
    // copy() then returns the whole picture.
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!isKey(picture.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    return picture.copy(ink);
}

class EmojiInPicture : public testing::TestWithParam<const char*> { };

// An emoji sequence comes out whole, as the colour emoji font alone draws it.
TEST_P(EmojiInPicture, DrawnAsTheEmojiFontDrawsIt)
{
    const QString family = emojiFontFamily();
    if (family.isEmpty())
        GTEST_SKIP() << "no colour emoji font is installed";
    const QString text = QString::fromUtf8(GetParam());
    const QImage shown = inkOf(renderTextPicture(text, boldFont(), kPngColorKey, kText));

    QFont emojiFont(family);
    // Size and weight must match boldFont(), or the two glyph images would differ in scale.
    emojiFont.setPointSize(10);
    emojiFont.setBold(true);
    QImage alone(200, 60, kTextPictureFormat);
    alone.fill(QColor::fromRgb(kPngColorKey));
    QPainter painter(&alone);
    painter.setFont(emojiFont);
    painter.setPen(QColor::fromRgb(kText));
    painter.drawText(0, 40, text);
    painter.end();
    const QImage expected = inkOf(alone);

    // Stops on a mismatch, because the loops below use the same coordinates in both images.
    ASSERT_EQ(shown.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += qGray(shown.pixel(x, y)) - qGray(expected.pixel(x, y)) > 16
                    || qGray(expected.pixel(x, y)) - qGray(shown.pixel(x, y)) > 16
                ? 1
                : 0;
    // Allows up to 2% differing pixels: in a 20 by 20 crop, 8 pass (400 <= 400) and 9 fail (450 >
    // 400).
    EXPECT_LE(differing * 50, shown.width() * shown.height());
}

// Each entry takes several code points, and the last joins the other four to show that
// neighbouring sequences neither merge nor break apart.
INSTANTIATE_TEST_SUITE_P(Sequences, EmojiInPicture,
    testing::Values("👨‍👩‍👧", "🇯🇵", "👍🏽", "❤️",
        "👨‍👩‍👧🇯🇵👍🏽❤️"));

} // namespace
