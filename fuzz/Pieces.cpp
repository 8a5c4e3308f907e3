// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "Pieces.h"

#include <algorithm>

namespace entiform {

// Cuts a fuzz input into consecutive pieces that together give its text again. The views point
// into data, which must outlive the result.
PiecedText piecedText(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    // A first byte of 6 gives 1 + 6 % 4 = 3 sizes.
    const std::size_t count = 1 + data[0] % 4;
    if (size < 1 + count)
        return {};
    const std::uint8_t* const sizes = data + 1;
    const bool allZero = std::all_of(sizes, sizes + count, [](std::uint8_t s) { return s == 0; });
    PiecedText result;
    result.text
        = std::string_view(reinterpret_cast<const char*>(data + 1 + count), size - 1 - count);
    std::string_view rest = result.text;
    for (std::size_t i = 0; !rest.empty(); ++i) {
        // A single 0 gives an empty piece; the loop still ends, because another size is above 0 or
        // allZero takes the whole rest.
        const std::size_t take
            = allZero ? rest.size() : std::min<std::size_t>(sizes[i % count], rest.size());
        result.pieces.push_back(rest.substr(0, take));
        rest.remove_prefix(take);
    }
    return result;
}

} // namespace entiform
