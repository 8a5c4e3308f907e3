// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "LeadingInteger.h"

#include <limits>

namespace entiform {

// Walks the text once with a single index, past blanks, sign and digits, and gathers the digits as
// a 64-bit magnitude without sign, so that the sign and the clamping are settled only at the end.
std::int32_t leadingInteger(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Magnitude up to one past INT32_MAX, which is where both clamps start.
    constexpr std::int64_t limit = std::int64_t { std::numeric_limits<std::int32_t>::max() } + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once at the limit the magnitude stays put; the largest it can become is 2147483647 * 10
        // + 9, far within 64 bits.
        if (magnitude < limit)
            magnitude = magnitude * 10 + (text[i] - '0');
    }
    // -2147483648 reaches the limit exactly, and the clamp gives that same value.
    if (negative)
        return magnitude >= limit ? std::numeric_limits<std::int32_t>::min()
                                  : static_cast<std::int32_t>(-magnitude);
    return magnitude >= limit ? std::numeric_limits<std::int32_t>::max()
                              : static_cast<std::int32_t>(magnitude);
}

} // namespace entiform
