// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "PropertyBag.h"

#include <QFont>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace entiform;

namespace {

// Checks that a PropertyBag keeps a value only when it differs from the default passed with it,
// and that the bag survives a trip through JSON. The parameterised test writes one value per row
// into a fresh bag and reads it back with the same default; the plain tests cover missing keys,
// removal, and the JSON form. The helper font, 9 points at normal weight, serves as sample value
// and as expected value, so a change to it must stay in step with the numbers in the font tests.
QFont japaneseFont()
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(9);
    font.setWeight(QFont::Normal);
    return font;
}

// The name also becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits and underscores, as GoogleTest demands.
struct WriteCase {
    const char* name;
    QVariant value;
    QVariant defaultValue;
    bool stored;
};

class PropertyBagWrite : public testing::TestWithParam<WriteCase> { };

TEST_P(PropertyBagWrite, StoresOnlyValuesOtherThanTheDefault)
{
    const WriteCase& row = GetParam();
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("Key"), row.value, row.defaultValue);
    EXPECT_EQ(bag.contains(QStringLiteral("Key")), row.stored);
    // Whatever was stored, reading with the same default gives the value back.
    EXPECT_EQ(bag.readProperty(QStringLiteral("Key"), row.defaultValue), row.value);
}

// SelTextEmpty is the telling row: the empty text differs from the default "0", so it must be
// stored, or reading would answer "0" instead.
INSTANTIATE_TEST_SUITE_P(Values, PropertyBagWrite,
    testing::Values(WriteCase { "BorderStyle1", 1, 0, true },
        WriteCase { "BorderStyle0", 0, 0, false },
        WriteCase { "WhiteBackColor", 0x00FFFFFF, 0x00FFFFFF, false },
        WriteCase { "RedBackColor", 0x000000FF, 0x00FFFFFF, true },
        WriteCase { "TrueDefaultTrue", true, true, false },
        WriteCase { "FalseDefaultTrue", false, true, true },
        WriteCase { "EmptyText", QString(), QString(), false },
        WriteCase { "SelTextZero", QStringLiteral("0"), QStringLiteral("0"), false },
        WriteCase { "SelTextEmpty", QString(), QStringLiteral("0"), true },
        WriteCase { "SameFont", japaneseFont(), japaneseFont(), false },
        WriteCase { "OtherFont", japaneseFont(), QFont(QStringLiteral("Sans")), true }),
    [](const testing::TestParamInfo<WriteCase>& row) { return row.param.name; });

TEST(PropertyBag, MissingKeyReadsAsTheDefault)
{
    PropertyBag bag;
    EXPECT_EQ(bag.readProperty(QStringLiteral("Mode"), 0), QVariant(0));
    EXPECT_EQ(bag.readProperty(QStringLiteral("SelText"), QStringLiteral("0")),
        QVariant(QStringLiteral("0")));
    // Without a default there is nothing to fall back on, so the answer is an invalid QVariant.
    EXPECT_FALSE(bag.readProperty(QStringLiteral("Nothing")).isValid());
    // Reading must not insert the default it handed out under this key.
    EXPECT_FALSE(bag.contains(QStringLiteral("Mode")));
}

TEST(PropertyBag, WritingTheDefaultRemovesAStoredValue)
{
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("Mode"), 2, 0);
    ASSERT_TRUE(bag.contains(QStringLiteral("Mode")));
    // Skipping the write would not be enough here: the earlier 2 has to go, or a later read would
    // still return it.
    bag.writeProperty(QStringLiteral("Mode"), 0, 0);
    EXPECT_FALSE(bag.contains(QStringLiteral("Mode")));
}

TEST(PropertyBag, JsonRoundTripKeepsEveryKind)
{
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("BackColor"), 0x00FF0000, 0x00FFFFFF);
    // The top bit is set, so as a qint32 this is -2147483630; it must come back from JSON with its
    // sign.
    bag.writeProperty(QStringLiteral("ForeColor"), static_cast<qint32>(0x80000012), 0);
    bag.writeProperty(QStringLiteral("MultiLine"), true, false);
    bag.writeProperty(QStringLiteral("Text"), QStringLiteral("a\r\n\tb\u00A0日本"), QString());
    bag.writeProperty(QStringLiteral("Font"), japaneseFont(), QVariant());
    // QFont has no field for a charset, so the bag keeps it beside the font under the same key.
    bag.setCharset(QStringLiteral("Font"), 128);

    // Going through bytes, not just a QJsonObject, brings escaping and number formatting into the
    // check.
    const QByteArray bytes = QJsonDocument(bag.toJson()).toJson();
    const PropertyBag back = PropertyBag::fromJson(QJsonDocument::fromJson(bytes).object());

    EXPECT_TRUE(back == bag);
    EXPECT_EQ(
        back.readProperty(QStringLiteral("ForeColor")).toInt(), static_cast<qint32>(0x80000012));
    EXPECT_EQ(back.readProperty(QStringLiteral("Font")).value<QFont>(), japaneseFont());
    EXPECT_EQ(back.charset(QStringLiteral("Font")), 128);
}

TEST(PropertyBag, FontJsonForm)
{
    PropertyBag bag;
    QFont font = japaneseFont();
    font.setItalic(true);
    bag.writeProperty(QStringLiteral("Font"), font, QVariant());
    bag.setCharset(QStringLiteral("Font"), 128);
    const QJsonObject json = bag.toJson().value(QStringLiteral("Font")).toObject();
    EXPECT_EQ(json.value(QStringLiteral("face")).toString(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(json.value(QStringLiteral("size")).toDouble(), 9.0);
    EXPECT_EQ(json.value(QStringLiteral("charset")).toInt(), 128);
    // QFont::Normal has the numeric value 400.
    EXPECT_EQ(json.value(QStringLiteral("weight")).toInt(), 400);
    EXPECT_TRUE(json.value(QStringLiteral("italic")).toBool());
    EXPECT_FALSE(json.value(QStringLiteral("underline")).toBool());
}

TEST(PropertyBag, FromJsonReadsWholeNumbersAsIntegers)
{
    const PropertyBag bag = PropertyBag::fromJson(QJsonObject {
        { QStringLiteral("ScrollBars"), 2 },
        { QStringLiteral("Ratio"), 0.5 },
        { QStringLiteral("Font"),
            QJsonObject { { QStringLiteral("face"), QStringLiteral("IPAGothic") } } },
    });
    // The type id is compared because toInt() would also accept a double of 2.0.
    EXPECT_EQ(bag.readProperty(QStringLiteral("ScrollBars")).typeId(), QMetaType::Int);
    EXPECT_EQ(bag.readProperty(QStringLiteral("Ratio")).toDouble(), 0.5);
    const QFont font = bag.readProperty(QStringLiteral("Font")).value<QFont>();
    EXPECT_EQ(font.family(), QStringLiteral("IPAGothic"));
    // The JSON font names only a face, so size and charset fall back to 9 points and 1.
    EXPECT_EQ(font.pointSizeF(), 9.0);
    EXPECT_EQ(bag.charset(QStringLiteral("Font")), 1);
}

} // namespace
