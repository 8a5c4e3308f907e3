// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstdint>

namespace entiform {

// The reference of every value below 0x10000 in one radix, as ASCII bytes padded to eight, so
// that each can be stored with one 8-byte copy of which length bytes count.
struct ByteReferenceTable {
    static constexpr int kEntryBytes = 8;

    char text[65536][kEntryBytes];
    std::uint8_t length[65536];
};

// The table for radix 10 or 16, built on first use (thread-safe); nullptr for any other radix.
const ByteReferenceTable* byteReferenceTable(std::int16_t radix);

} // namespace entiform
