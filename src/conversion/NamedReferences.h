// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <span>
#include <string_view>

namespace entiform {

// One named character reference of HTML: its name without the "&", with the ";" where the
// name has one (a few legacy names also stand without it, as separate entries), and the UTF-8
// text it stands for.
struct NamedReference {
    std::string_view name;
    std::string_view value;
};

// Every named reference of HTML, sorted by name (byte order).
std::span<const NamedReference> namedReferences();

} // namespace entiform
