// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace entiform {

// Memory for one parse of a page: each allocation is taken from large blocks, a free does
// nothing, and all of it goes at once with the arena. Gumbo makes many small allocations and
// frees them all at the end, so this spares the allocator most of its work.
class ParseArena {
public:
    ParseArena() = default;
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;
    ParseArena(ParseArena&&) = delete;
    ParseArena& operator=(ParseArena&&) = delete;

    void* allocate(std::size_t size);

    // For gumbo's options.
    static void* allocateFor(void* arena, std::size_t size);
    static void deallocateFor(void* arena, void* pointer);

private:
    static constexpr std::size_t kBlockSize = 1 << 20;

    std::vector<std::unique_ptr<std::max_align_t[]>> m_blocks;
    char* m_next = nullptr;
    std::size_t m_left = 0;
};

} // namespace entiform
