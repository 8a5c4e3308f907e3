// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EncodedText.h"

#include "EncodeReferences.h"
#include "WrapEncoded.h"

#include <string_view>

namespace entiform {

namespace {

// Borrows the string's buffer without copying; the view holds only while the QString lives and
// stays unchanged.
std::u16string_view view(const QString& text)
{
    return { reinterpret_cast<const char16_t*>(text.utf16()),
        static_cast<std::size_t>(text.size()) };
}

} // namespace

QString encodeText(const QString& text, std::int16_t radix, bool lineBreakFlag)
{
    // Encoded straight into the QString: a big paste is not held twice.
    const std::size_t length = encodedTextLength(view(text), radix, lineBreakFlag);
    // The buffer starts uninitialized and includes the slack, whose room is also passed to the
    // encoder as capacity.
    QString encoded(static_cast<qsizetype>(length + kEncodeSlackUnits), Qt::Uninitialized);
    // The encoder runs first, as the argument; its return value is the length kept, which cuts off
    // the unused tail.
    encoded.truncate(static_cast<qsizetype>(encodeReferencesInto(view(text), radix, lineBreakFlag,
        reinterpret_cast<char16_t*>(encoded.data()), static_cast<std::size_t>(encoded.size()))));
    return encoded;
}

QString wrapText(const QString& encoded, std::int16_t item, std::int16_t radix)
{
    const std::u16string wrapped = WrapEncoded(view(encoded), item, radix);
    // This constructor copies the characters, so the result does not depend on the local string.
    return QString(
        reinterpret_cast<const QChar*>(wrapped.data()), static_cast<qsizetype>(wrapped.size()));
}

} // namespace entiform
