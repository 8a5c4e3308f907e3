// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstdint>

namespace entiform {

// The reference of every UTF-16 unit in one radix. Each entry's text is padded to eight units so
// that it can be copied as one 16-byte block, of which length units count; its length sits in
// the same 32 bytes, so one address serves both.
struct ReferenceTable {
    static constexpr int kEntryUnits = 8;

    struct alignas(32) Entry {
        char16_t units[kEntryUnits];
        std::uint8_t length;
    };

    Entry entries[65536];
};

// The table for radix 10 or 16, built on first use (thread-safe); nullptr for any other radix.
const ReferenceTable* referenceTable(std::int16_t radix);

} // namespace entiform
