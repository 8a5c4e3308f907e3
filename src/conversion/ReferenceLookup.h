// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "NamedReferences.h"

#include <string_view>

namespace entiform {

// What a numeric reference's value stands for, as HTML reads it: U+FFFD for 0, surrogates and
// values above U+10FFFF, the windows-1252 characters for 0x80 to 0x9F, else the value itself.
char32_t numericReferenceCharacter(char32_t value);

// The named reference of exactly this name ("amp;", "amp"), or nullptr.
const NamedReference* findNamedReference(std::string_view name);

// Whether some name begins with prefix.
bool isNamedReferencePrefix(std::string_view prefix);

} // namespace entiform
