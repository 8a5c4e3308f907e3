// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "MixOption.h"

#include <charconv>

namespace entiform {

namespace {

constexpr std::string_view kMixPrefix = "--mix=";

std::optional<std::uint64_t> parseSeed(std::string_view text)
{
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}

} // namespace

bool takeMixOption(
    std::string_view argument, bool& mix, std::optional<std::uint64_t>& seed, std::string& error)
{
    if (argument == "--mix") {
        mix = true;
        seed.reset();
        return true;
    }
    if (!argument.starts_with(kMixPrefix))
        return false;
    const std::string_view text = argument.substr(kMixPrefix.size());
    mix = true;
    seed = parseSeed(text);
    if (!seed) {
        error = "invalid seed '" + std::string(text)
            + "' for --mix (use a whole number from 0 to 18446744073709551615)";
    }
    return true;
}

} // namespace entiform
