// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The saved picture of a text: glyph coverage in the alpha channel, and whether a picture can
// hold the whole text.
#include "TextPicturePng.h"
#include "RenderTextPicture.h"
#include "TextPictureLines.h"
#include "modGDI.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace entiform;

namespace {

QFont boldFont()
{
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

// The channel of a pixel drawn over an opaque background channel.
int over(int color, int alpha, int background)
{
    return (color * alpha + background * (255 - alpha) + 127) / 255;
}

struct ColorCase {
    const char* name;
    QRgb text;
};

class GlyphCoverageTest : public testing::TestWithParam<ColorCase> { };

// Over black and over white, each pixel is a blend of the text colour with that background:
// nothing lighter than the text over a dark page, no grey halo.
TEST_P(GlyphCoverageTest, SavedPictureBlendsTheTextColourOverAnyBackground)
{
    const QRgb text = GetParam().text;
    const QImage picture = renderTextPicture(
        QStringLiteral("info@example.jp\r\n山田 太郎"), boldFont(), kPngColorKey, text);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("address.png"));
    QString error;
    ASSERT_EQ(saveTextPictureAsPng(
                  picture, kPngColorKey, textPictureForeground(text, kPngColorKey), file, &error),
        kPngStatusOk)
        << error.toStdString();
    QImageReader reader(file, "png");
    const QImage saved = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(saved.size(), picture.size());

    int transparent = 0;
    int cores = 0;
    int edges = 0;
    for (int y = 0; y < saved.height(); ++y) {
        for (int x = 0; x < saved.width(); ++x) {
            const QRgb source = picture.pixel(x, y);
            const QRgb pixel = saved.pixel(x, y);
            const int alpha = qAlpha(pixel);
            if ((source & RGB_MASK) == (kPngColorKey & RGB_MASK)) {
                EXPECT_EQ(pixel, 0u) << x << "," << y; // the key: fully transparent
                ++transparent;
                continue;
            }
            cores += alpha == 255 ? 1 : 0;
            edges += alpha > 0 && alpha < 255 ? 1 : 0;
            for (int background : { 0, 255 }) {
                const int channels[][2] = { { qRed(pixel), qRed(text) },
                    { qGreen(pixel), qGreen(text) }, { qBlue(pixel), qBlue(text) } };
                for (const auto& [shown, wanted] : channels) {
                    const int drawn = over(shown, alpha, background);
                    const int blend = over(wanted, alpha, background);
                    EXPECT_LE(std::abs(drawn - blend), 1)
                        << x << "," << y << " over " << background << " alpha " << alpha;
                    // Never lighter than the text colour over black, never darker over white.
                    if (background == 0)
                        EXPECT_LE(drawn, wanted) << x << "," << y;
                    else
                        EXPECT_GE(drawn, wanted) << x << "," << y;
                }
            }
        }
    }
    EXPECT_GT(transparent, 0);
    EXPECT_GT(cores, 0); // glyph cores stay opaque
    EXPECT_GT(edges, 0); // antialiased edges are partly transparent
}

INSTANTIATE_TEST_SUITE_P(TextColours, GlyphCoverageTest,
    testing::Values(ColorCase { "black", 0xFF000000 }, ColorCase { "navy", 0xFF000080 },
        ColorCase { "dark red", 0xFF8B1A1A }, ColorCase { "grey", 0xFF808080 },
        ColorCase { "white", 0xFFFFFFFF }),
    [](const testing::TestParamInfo<ColorCase>& param) {
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(GlyphCoverage, ShareOfTheTextColourBecomesAlpha)
{
    // Black text over the key: a pixel halfway between the two is half covered.
    QImage picture(4, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, kPngColorKey);
    picture.setPixel(1, 0, 0xFF000000);
    picture.setPixel(2, 0, 0xFF787878); // 120 of 240
    picture.setPixel(3, 0, 0xFFF0F0F1); // next to the key, beyond it: no share of the text
    const QImage coverage = glyphCoverage(picture, kPngColorKey, 0xFF000000);
    EXPECT_EQ(coverage.pixel(0, 0), 0u);
    EXPECT_EQ(coverage.pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(coverage.pixel(2, 0), 0x80000000u);
    EXPECT_EQ(coverage.pixel(3, 0), 0u);
}

TEST(SaveTextPictureAsPng, NullPictureWritesNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("address.png"));
    QString error;
    EXPECT_EQ(saveTextPictureAsPng(QImage(), kPngColorKey, 0xFF000000, file, &error),
        kPngStatusUnknownImageFormat);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

TEST(TextPictureFits, OnlyTextsThePictureHoldsWhole)
{
    const QFont font = boldFont();
    const QFontMetrics metrics = pictureFontMetrics(font);
    const int lineSpacing = metrics.lineSpacing();
    const int fittingLines = kMaxPictureSide / lineSpacing;
    const auto lines = [](int count, const QString& line) {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list.append(line);
        return list.join(QStringLiteral("\r\n"));
    };
    // Lines as wide as the picture may be, but not in all as many pixels.
    const int tallestFull = fittingLines * lineSpacing;
    QString wide;
    while (qint64(metrics.horizontalAdvance(wide)) * tallestFull <= kMaxPicturePixels)
        wide += QStringLiteral("xxxxxxxxxx");
    QString widest;
    while (metrics.horizontalAdvance(widest + QStringLiteral("W")) <= kMaxPictureSide)
        widest += QStringLiteral("W");

    struct Case {
        const char* what;
        QString text;
        bool fits;
    };
    const Case cases[] = {
        { "empty", QString(), true },
        { "three lines", QStringLiteral("info@example.jp\r\n山田 太郎\r\nx"), true },
        { "as many lines as fit", lines(fittingLines, QStringLiteral("a")), true },
        { "one line more", lines(fittingLines + 1, QStringLiteral("a")), false },
        { "lone CRs and LFs count as breaks",
            lines(fittingLines + 1, QString())
                .replace(QStringLiteral("\r\n"), QStringLiteral("\r")),
            false },
        { "a line as wide as fits", widest, true },
        { "a line one glyph wider", widest + QStringLiteral("W"), false },
        { "more units than are ever drawn", QString(kMaxLineUnits + 1, QChar(0x200B)), false },
        { "too many pixels in all", lines(fittingLines, wide), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(textPictureFits(c.text, font), c.fits) << c.what;
}

} // namespace
