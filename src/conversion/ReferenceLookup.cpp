// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ReferenceLookup.h"

#include <algorithm>

namespace entiform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Binary search, so the table must be sorted by name in string_view order. Gives end() when every
// name sorts before the key.
std::span<const NamedReference>::iterator firstAtLeast(std::string_view name)
{
    const auto table = namedReferences();
    return std::lower_bound(table.begin(), table.end(), name,
        [](const NamedReference& entry, std::string_view key) { return entry.name < key; });
}

} // namespace

char32_t numericReferenceCharacter(char32_t value)
{
    // 0x80 to 0x9F as windows-1252 reads them; 0 marks the five it leaves undefined.
    static constexpr char16_t kWindows1252[32]
        = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
              0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
              0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacement;
    // The five undefined values fall through and stand for themselves: 0x80 becomes U+20AC, but
    // 0x81 stays U+0081.
    if (value >= 0x80 && value <= 0x9F && kWindows1252[value - 0x80] != 0)
        return kWindows1252[value - 0x80];
    return value;
}

const NamedReference* findNamedReference(std::string_view name)
{
    const auto it = firstAtLeast(name);
    // The search gives the first name not below the key, which may be a different one, so equality
    // is tested as well.
    return it != namedReferences().end() && it->name == name ? &*it : nullptr;
}

bool isNamedReferencePrefix(std::string_view prefix)
{
    const auto it = firstAtLeast(prefix);
    // Names that begin with prefix sort together, at or just after prefix itself, so looking at
    // the first candidate is enough.
    return it != namedReferences().end() && it->name.starts_with(prefix);
}

} // namespace entiform
