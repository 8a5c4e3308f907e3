// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "DrawingSurface.h"
#include "FontSubstitutions.h"
#include "OleColor.h"
#include "Shape.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using namespace entiform;

namespace {

// Checks the drawing helpers pixel by pixel: lines, text and resizing on a DrawingSurface, the XOR
// outline of a Shape, the conversion of OLE colours and the substitutes for Japanese fonts. The
// surface tests clear to white first, so a pixel of another colour counts as drawn. Each test
// draws on its own surface or image, while the font substitutions belong to the whole application.
bool isInk(const QImage& image, int x, int y) { return image.pixel(x, y) != qRgb(255, 255, 255); }

TEST(DrawingSurface, LineLeavesOutItsEndPoint)
{
    DrawingSurface surface;
    surface.Resize(20, 20);
    surface.Cls();
    surface.DrawLine(5, 1, 5, 10);
    surface.DrawLine(0, 15, 8, 15);
    // Start and end are the same point and the end is left out, so nothing is drawn.
    surface.DrawLine(3, 3, 3, 3);
    const QImage& image = surface.Image();
    EXPECT_FALSE(isInk(image, 5, 0));
    EXPECT_TRUE(isInk(image, 5, 1));
    EXPECT_TRUE(isInk(image, 5, 9));
    EXPECT_FALSE(isInk(image, 5, 10));
    EXPECT_TRUE(isInk(image, 0, 15));
    EXPECT_TRUE(isInk(image, 7, 15));
    EXPECT_FALSE(isInk(image, 8, 15));
    EXPECT_FALSE(isInk(image, 3, 3));
    // Lines leaving the surface are cut, not refused.
    surface.DrawLine(18, 18, 25, 18);
    // The line runs from x = 18 towards 25, but the surface ends at x = 19, which must still be
    // drawn.
    EXPECT_TRUE(isInk(surface.Image(), 19, 18));
}

TEST(DrawingSurface, ClsClearsAndResetsThePrintPosition)
{
    DrawingSurface surface;
    surface.Resize(40, 40);
    surface.setCurrentX(10);
    surface.setCurrentY(12);
    surface.Print(QStringLiteral("X"));
    // Printing ends the line: X goes back to 0, not to the starting 10, and Y moves down by the
    // height of the text.
    EXPECT_EQ(surface.CurrentX(), 0);
    EXPECT_EQ(surface.CurrentY(), 12 + surface.TextHeight(QStringLiteral("X")));
    surface.Cls();
    EXPECT_EQ(surface.CurrentY(), 0);
    const QImage& image = surface.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_FALSE(isInk(image, x, y));
}

TEST(DrawingSurface, ResizeKeepsTheDrawing)
{
    DrawingSurface surface;
    surface.Resize(10, 10);
    surface.Cls();
    surface.DrawLine(2, 2, 2, 5);
    surface.Resize(30, 20);
    EXPECT_EQ(surface.ScaleWidth(), 30);
    EXPECT_EQ(surface.ScaleHeight(), 20);
    EXPECT_TRUE(isInk(surface.Image(), 2, 3));
    // The area added by the resize has to be white, like the cleared surface.
    EXPECT_FALSE(isInk(surface.Image(), 25, 15));
}

TEST(DrawingSurface, NumbersPrintWithBlanks)
{
    // A number that is not negative gets a blank in the place of the sign, and a blank follows
    // each number.
    EXPECT_EQ(DrawingSurface::numberText(0), QStringLiteral(" 0 "));
    EXPECT_EQ(DrawingSurface::numberText(11), QStringLiteral(" 11 "));
    EXPECT_EQ(DrawingSurface::numberText(-3), QStringLiteral("-3 "));
}

TEST(Shape, XorPenTurnsWhiteUnderBlueIntoYellow)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(4, 4, qRgb(0, 0, 0));
    // Left 2, top 2, width 4 and height 3 cover x from 2 to 5 and y from 2 to 4. So (5, 4) is the
    // last pixel inside, while (6, 2) and (2, 5) lie just outside. The colour is blue, as OLE
    // colours keep blue in the high byte.
    Shape shape(2, 2, 4, 3, 0x00FF0000);
    shape.drawOnto(image);
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255)) << "a hidden shape draws nothing";
    shape.setVisible(true);
    shape.drawOnto(image);
    // White FFFFFF XOR blue 0000FF gives FFFF00, yellow. The black pixel at (4, 4) becomes plain
    // blue.
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(5, 4), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(4, 4), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(6, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 5), qRgb(255, 255, 255));
    shape.drawOnto(image);
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255)) << "XOR twice gives the picture back";
}

TEST(OleColor, BgrLayoutAndSystemColours)
{
    EXPECT_EQ(oleColorToQColor(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(oleColorToQColor(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(oleColorToQColor(0x00123456), QColor(0x56, 0x34, 0x12));
    // The high bit marks a system colour, and the low byte is then an index and not a red value.
    // The cast is needed because the literal does not fit a signed 32-bit number.
    EXPECT_EQ(oleColorToQColor(static_cast<qint32>(0x80000012)),
        QGuiApplication::palette().color(QPalette::ButtonText));
}

TEST(FontSubstitutions, JapaneseFacesFindJapaneseFonts)
{
    installFontSubstitutions();
    // The second call must not add the substitutes again, which the count at the end checks.
    installFontSubstitutions();
    EXPECT_EQ(
        QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"))).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(
        QFontInfo(QFont(QStringLiteral("ＭＳ Ｐゴシック"))).family(), QStringLiteral("IPAPGothic"));
    // Installing twice lists each substitute once.
    EXPECT_EQ(QFont::substitutes(QStringLiteral("ＭＳ ゴシック")).size(), 2);
}

} // namespace
