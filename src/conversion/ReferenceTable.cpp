// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "ReferenceTable.h"

#include "ReferenceFormat.h"

#include <memory>

namespace entiform {

namespace {

// Built on the heap because 65536 entries of 32 bytes take 2 MiB.
std::unique_ptr<ReferenceTable> buildTable(int radix)
{
    auto table = std::make_unique<ReferenceTable>();
    // A 32-bit counter, since a char16_t would wrap at 65535 and the loop would not end. The
    // longest text here, "&#65535;", fills all eight units.
    for (char32_t unit = 0; unit < 65536; ++unit) {
        auto& entry = table->entries[unit];
        const std::size_t length = writeReference(unit, radix, entry.units);
        for (std::size_t i = length; i < ReferenceTable::kEntryUnits; ++i)
            entry.units[i] = u'\0';
        entry.length = static_cast<std::uint8_t>(length);
    }
    return table;
}

} // namespace

const ReferenceTable* referenceTable(std::int16_t radix)
{
    if (radix == 10) {
        // Built when this branch first runs, so using one radix does not build the other's table.
        static const std::unique_ptr<ReferenceTable> decimal = buildTable(10);
        return decimal.get();
    }
    if (radix == 16) {
        static const std::unique_ptr<ReferenceTable> hexadecimal = buildTable(16);
        return hexadecimal.get();
    }
    return nullptr;
}

} // namespace entiform
