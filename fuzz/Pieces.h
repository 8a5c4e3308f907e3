// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace entiform {

// A fuzz input read as a text and the pieces a streaming reader is fed, so that the fuzzer
// chooses where the text is cut: the first byte says how many piece sizes follow (1 to 4, one
// byte each, 0 to 255 bytes, used in turn); the rest is the text. Sizes that are all 0 leave the
// text whole. Nothing is left of an input too short to hold its sizes.
struct PiecedText {
    std::string_view text;
    std::vector<std::string_view> pieces;
};
PiecedText piecedText(const std::uint8_t* data, std::size_t size);

} // namespace entiform
