// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace entiform {

// The whole input held in memory, for the wraps that need the encoded text more than once:
// blocks of a fixed size, so that it grows without copying and takes no more than its length
// and one block.
class HeldText {
public:
    void append(std::string_view bytes);

    // Drops one line break (LF, CR LF or CR) at the very end; false when there is none.
    bool dropFinalLineBreak();

    bool containsLineBreak() const;

    // Calls visit with the text in pieces of at most pieceSize bytes, in order.
    void forEachPiece(
        std::size_t pieceSize, const std::function<bool(std::string_view)>& visit) const;

    std::size_t size() const { return m_size; }

private:
    static constexpr std::size_t kBlockSize = 1 << 20;

    char lastByte() const;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace entiform
