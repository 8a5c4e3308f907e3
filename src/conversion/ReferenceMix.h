// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstdint>

namespace entiform {

// Chooses decimal or hexadecimal for each reference at random, reproducibly for a seed.
// Copies go on with the same choices as the original.
class ReferenceMix {
public:
    explicit ReferenceMix(std::uint64_t seed);

    // The radix of the next reference: 10 or 16.
    int nextRadix()
    {
        if (m_bitsLeft == 0)
            refill();
        --m_bitsLeft;
        const bool hex = m_bits & 1;
        m_bits >>= 1;
        return hex ? 16 : 10;
    }

private:
    void refill();

    std::uint64_t m_state;
    std::uint64_t m_bits = 0;
    int m_bitsLeft = 0;
};

} // namespace entiform
