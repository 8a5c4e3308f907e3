// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "HeldText.h"

#include <algorithm>
#include <cstring>

namespace entiform {

void HeldText::append(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t used = m_size % kBlockSize;
        // A block is added only when none exists at this position. After dropFinalLineBreak takes
        // the size from 1048577 back to 1048576, the second block is still there and is used
        // again.
        if (used == 0 && m_size / kBlockSize == m_blocks.size())
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        const std::size_t take = std::min(bytes.size(), kBlockSize - used);
        std::memcpy(m_blocks[m_size / kBlockSize].get() + used, bytes.data(), take);
        m_size += take;
        bytes.remove_prefix(take);
    }
}

// Needs a text that is not empty: with a size of 0 the index would wrap around.
char HeldText::lastByte() const
{
    const std::size_t last = m_size - 1;
    return m_blocks[last / kBlockSize][last % kBlockSize];
}

bool HeldText::dropFinalLineBreak()
{
    if (m_size == 0)
        return false;
    const char last = lastByte();
    if (last != '\n' && last != '\r')
        return false;
    // Only the size shrinks; the blocks stay. "a\r\n" loses two bytes, "a\n\n" just one.
    --m_size;
    if (last == '\n' && m_size > 0 && lastByte() == '\r')
        --m_size;
    return true;
}

bool HeldText::containsLineBreak() const
{
    bool found = false;
    forEachPiece(kBlockSize, [&](std::string_view piece) {
        // Either byte counts alone, so a CR LF cut between two pieces is still found. Returning
        // false ends the walk at the first hit.
        found = piece.find_first_of("\r\n") != std::string_view::npos;
        return !found;
    });
    return found;
}

void HeldText::forEachPiece(
    std::size_t pieceSize, const std::function<bool(std::string_view)>& visit) const
{
    // A piece size of 0 would never advance the offset, hence the minimum of 1.
    pieceSize = std::clamp<std::size_t>(pieceSize, 1, kBlockSize);
    for (std::size_t offset = 0; offset < m_size;) {
        const std::size_t inBlock = offset % kBlockSize;
        // Pieces also end at block borders, as blocks are not adjacent in memory: with a piece
        // size of 700000 the first two are 700000 and 348576 bytes.
        const std::size_t take = std::min({ pieceSize, kBlockSize - inBlock, m_size - offset });
        if (!visit({ m_blocks[offset / kBlockSize].get() + inBlock, take }))
            return;
        offset += take;
    }
}

} // namespace entiform
