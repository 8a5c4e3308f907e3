// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace entiform {

// The stored properties of one placed control: named values, where a value written equal to
// its default is not stored and a key that is not stored reads as the default given.
//
// Values are bool, 32-bit integers, texts and fonts (QFont). A font keeps, beside the QFont, the
// character set number it was stored with (Charset, default 1).
//
// JSON form (toJson / fromJson): one object, one member per stored key:
//   bool     -> true / false
//   integer  -> a number ("BackColor": 16711680); whole numbers in 32-bit range read back as int
//   double   -> a number with a fraction
//   text     -> a string ("Text": "a\r\nb"); a lone surrogate does not survive UTF-8 bytes
//   font     -> {"face": "ＭＳ Ｐゴシック", "size": 9, "charset": 128, "weight": 400,
//                "italic": false, "underline": false, "strikethrough": false}
//               (size in points; weight 400 normal, 700 bold; any object with "face" is a font)
class PropertyBag {
public:
    void writeProperty(
        const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());
    QVariant readProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    bool contains(const QString& name) const;
    QStringList names() const;

    // Character set of a stored font (1 when never set).
    int charset(const QString& name) const;
    void setCharset(const QString& name, int charset);

    QJsonObject toJson() const;
    static PropertyBag fromJson(const QJsonObject& json);

    bool operator==(const PropertyBag& other) const;

private:
    QVariantMap m_values;
    QHash<QString, int> m_charsets;
};

} // namespace entiform
