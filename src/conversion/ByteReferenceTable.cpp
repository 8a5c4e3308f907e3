// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "ByteReferenceTable.h"

#include "ReferenceFormat.h"

#include <cstring>
#include <memory>

namespace entiform {

namespace {

// Fills one table per radix by formatting each 16-bit value once, which byteReferenceTable then
// keeps in a static for the rest of the program; asking for one radix does not build the other.
std::unique_ptr<ByteReferenceTable> buildTable(int radix)
{
    auto table = std::make_unique<ByteReferenceTable>();
    for (char32_t value = 0; value < 65536; ++value) {
        char* text = table->text[value];
        // Bytes past the length are zero. The longest references, such as "&#65535;", fill all
        // eight bytes and leave no terminator, so readers must go by length.
        std::memset(text, 0, ByteReferenceTable::kEntryBytes);
        table->length[value] = static_cast<std::uint8_t>(writeReference(value, radix, text));
    }
    return table;
}

} // namespace

const ByteReferenceTable* byteReferenceTable(std::int16_t radix)
{
    if (radix == 10) {
        static const std::unique_ptr<ByteReferenceTable> decimal = buildTable(10);
        return decimal.get();
    }
    if (radix == 16) {
        static const std::unique_ptr<ByteReferenceTable> hexadecimal = buildTable(16);
        return hexadecimal.get();
    }
    return nullptr;
}

} // namespace entiform
