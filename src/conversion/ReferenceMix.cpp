// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "ReferenceMix.h"

namespace entiform {

ReferenceMix::ReferenceMix(std::uint64_t seed)
{
    // splitmix64 of the seed: every seed, 0 included, gives a well-mixed non-zero state.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    m_state = z != 0 ? z : 0x9E3779B97F4A7C15ull;
}

void ReferenceMix::refill()
{
    // xorshift64*
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    m_bits = m_state * 0x2545F4914F6CDD1Dull;
    m_bitsLeft = 64;
}

} // namespace entiform
