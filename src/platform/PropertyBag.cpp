// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "PropertyBag.h"

#include <QFont>
#include <QJsonValue>
#include <cmath>
#include <limits>

namespace entiform {

namespace {

// Stores named values, with the character sets of fonts in a second table under the same names,
// and converts both to and from one JSON object. toJson joins the two tables into a font's object,
// and fromJson splits that object up again. Storing happens through writeProperty, which drops a
// value equal to its default, while readProperty falls back on the default its caller passes.
constexpr int kDefaultCharset = 1;

// The character set comes in separately because QFont has no place for it.
QJsonObject fontToJson(const QFont& font, int charset)
{
    return QJsonObject {
        { QStringLiteral("face"), font.family() },
        { QStringLiteral("size"), font.pointSizeF() },
        { QStringLiteral("charset"), charset },
        { QStringLiteral("weight"), static_cast<int>(font.weight()) },
        { QStringLiteral("italic"), font.italic() },
        { QStringLiteral("underline"), font.underline() },
        { QStringLiteral("strikethrough"), font.strikeOut() },
    };
}

QFont fontFromJson(const QJsonObject& object)
{
    QFont font(object.value(QStringLiteral("face")).toString());
    const double size = object.value(QStringLiteral("size")).toDouble(9.0);
    // QFont rejects sizes of zero or less, so those leave the default size in place. One source is
    // a font sized in pixels, whose pointSizeF() is -1; a missing size becomes 9 instead.
    if (size > 0)
        font.setPointSizeF(size);
    const int weight = object.value(QStringLiteral("weight")).toInt(400);
    // QFont accepts weights from 1 to 1000 only, so a stored 0 becomes 1.
    font.setWeight(static_cast<QFont::Weight>(qBound(1, weight, 1000)));
    font.setItalic(object.value(QStringLiteral("italic")).toBool());
    font.setUnderline(object.value(QStringLiteral("underline")).toBool());
    font.setStrikeOut(object.value(QStringLiteral("strikethrough")).toBool());
    return font;
}

QVariant numberFromJson(double number)
{
    double whole = 0;
    // JSON has one number type, so the value decides: 16711680 comes back as an int, 2.5 and
    // 3000000000 as doubles. The range test must precede the cast, which is undefined for a double
    // that does not fit.
    if (std::modf(number, &whole) == 0.0 && whole >= std::numeric_limits<qint32>::min()
        && whole <= std::numeric_limits<qint32>::max())
        return QVariant(static_cast<qint32>(whole));
    return QVariant(number);
}

} // namespace

void PropertyBag::writeProperty(
    const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    // Writing the default erases the character set too, so setCharset has to follow the write, not
    // precede it. Overwriting with another value keeps the set.
    if (value == defaultValue) {
        m_values.remove(name);
        m_charsets.remove(name);
        return;
    }
    m_values.insert(name, value);
}

QVariant PropertyBag::readProperty(const QString& name, const QVariant& defaultValue) const
{
    const auto it = m_values.constFind(name);
    return it == m_values.constEnd() ? defaultValue : it.value();
}

bool PropertyBag::contains(const QString& name) const { return m_values.contains(name); }

QStringList PropertyBag::names() const { return m_values.keys(); }

int PropertyBag::charset(const QString& name) const
{
    return m_charsets.value(name, kDefaultCharset);
}

void PropertyBag::setCharset(const QString& name, int charset) { m_charsets.insert(name, charset); }

QJsonObject PropertyBag::toJson() const
{
    QJsonObject json;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        const QVariant& value = it.value();
        if (value.typeId() == QMetaType::QFont)
            json.insert(it.key(), fontToJson(value.value<QFont>(), charset(it.key())));
        else
            json.insert(it.key(), QJsonValue::fromVariant(value));
    }
    return json;
}

PropertyBag PropertyBag::fromJson(const QJsonObject& json)
{
    PropertyBag bag;
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        const QJsonValue value = it.value();
        if (value.isObject() && value.toObject().contains(QStringLiteral("face"))) {
            const QJsonObject font = value.toObject();
            bag.m_values.insert(it.key(), fontFromJson(font));
            bag.m_charsets.insert(
                it.key(), font.value(QStringLiteral("charset")).toInt(kDefaultCharset));
        } else if (value.isDouble()) {
            // Restores the int type, which matters because fromVariant wrote ints and doubles
            // alike as JSON numbers.
            bag.m_values.insert(it.key(), numberFromJson(value.toDouble()));
        } else if (!value.isNull() && !value.isUndefined()) {
            // Null members are skipped, so their keys read as the caller's default.
            bag.m_values.insert(it.key(), value.toVariant());
        }
    }
    return bag;
}

bool PropertyBag::operator==(const PropertyBag& other) const
{
    return m_values == other.m_values && m_charsets == other.m_charsets;
}

} // namespace entiform
