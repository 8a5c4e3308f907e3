// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ParseArena.h"

namespace entiform {

// Hands out gumbo's memory by moving a pointer through 1 MiB blocks, which the arena owns until it
// is destroyed; two static functions fit this to gumbo's callbacks.
void* ParseArena::allocate(std::size_t size)
{
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    // Rounding up keeps the next result aligned for any type: with an alignment of 16, a request
    // for 20 bytes takes 32.
    size = (size + kAlign - 1) / kAlign * kAlign;
    if (size > m_left) {
        const std::size_t block = size > kBlockSize / 4 ? size : kBlockSize;
        m_blocks.emplace_back(new std::max_align_t[block / kAlign]);
        char* start = reinterpret_cast<char*>(m_blocks.back().get());
        // Returning here leaves m_next and m_left alone, so the rest of the current block stays in
        // use.
        if (block != kBlockSize)
            return start; // a large allocation has a block of its own
        m_next = start;
        m_left = block;
    }
    void* result = m_next;
    m_next += size;
    m_left -= size;
    return result;
}

void* ParseArena::allocateFor(void* arena, std::size_t size)
{
    return static_cast<ParseArena*>(arena)->allocate(size);
}

void ParseArena::deallocateFor(void*, void*) { }

} // namespace entiform
