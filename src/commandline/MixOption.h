// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace entiform {

// Takes "--mix" and "--mix=SEED" (a whole number from 0 to 2^64 - 1): true when the argument
// is one of them, which sets mix and the seed (none for "--mix"); error then says what is
// wrong with the seed, if anything.
bool takeMixOption(
    std::string_view argument, bool& mix, std::optional<std::uint64_t>& seed, std::string& error);

} // namespace entiform
