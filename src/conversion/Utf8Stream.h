// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "Utf8Sequence.h"

#include <cstddef>
#include <string_view>

namespace entiform {

// Reads UTF-8 strictly in pieces of any size: a sequence cut by the end of one piece is finished
// by the next, so that the code points are those of the whole input read in one piece. Offsets
// count bytes from the start of the input (plus the start offset given to begin).
class Utf8Stream {
public:
    // Starts an input; what was left of the previous one is dropped.
    void begin(std::size_t startOffset = 0);

    // Calls visit(char32_t) for each code point the bytes complete, in order. Stops and returns
    // false at the first byte that does not start or continue a well-formed sequence (see
    // invalidOffset): the code points before it have been visited. Always inlined, so that
    // the visitor's state stays in registers.
    template <typename Visit>
    [[gnu::always_inline]] inline bool feed(std::string_view bytes, Visit&& visit);

    // Ends the input; false when it stops inside a sequence.
    bool end();

    // Bytes of a sequence cut by the end of the last piece, held until the next one ends it
    // (they may come from earlier pieces as well).
    std::size_t pendingLength() const { return m_pendingLength; }

    // Offset and value of the first byte of the sequence found invalid.
    std::size_t invalidOffset() const { return m_invalidOffset; }
    unsigned char invalidByte() const { return m_invalidByte; }

private:
    bool fail(std::size_t offset, unsigned char byte);

    unsigned char m_pending[4] = {};
    std::size_t m_pendingLength = 0; // bytes of a cut sequence held from earlier pieces
    std::size_t m_pendingOffset = 0;
    std::size_t m_offset = 0; // offset of the next piece
    std::size_t m_invalidOffset = 0;
    unsigned char m_invalidByte = 0;
};

// A template for the callers' inner loops, so it lives in the header.
template <typename Visit>
[[gnu::always_inline]] inline bool Utf8Stream::feed(std::string_view bytes, Visit&& visit)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const unsigned char* p = begin;

    while (m_pendingLength > 0 && p != end) {
        const std::size_t length = utf8SequenceLength(m_pending[0]);
        if (!isUtf8FollowByte(m_pending[0], m_pendingLength, *p))
            return fail(m_pendingOffset, m_pending[0]);
        m_pending[m_pendingLength % 4] = *p++; // always below 4: it is below length
        ++m_pendingLength;
        if (m_pendingLength == length) {
            visit(decodeUtf8Sequence(m_pending, length));
            m_pendingLength = 0;
        }
    }

    // Whole sequences while at least four bytes are left, each checked and decoded in one go.
    while (end - p >= 4) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            visit(char32_t { lead });
            ++p;
            continue;
        }
        const unsigned char second = p[1];
        if (!isUtf8SecondByte(lead, second))
            break; // also a lead byte that starts nothing: the loop below reports it
        const char32_t low = second & 0x3Fu;
        if (lead < 0xE0) {
            visit(((lead & 0x1Fu) << 6) | low);
            p += 2;
        } else if (lead < 0xF0) {
            if (!isUtf8Continuation(p[2]))
                break;
            visit(((lead & 0x0Fu) << 12) | (low << 6) | (p[2] & 0x3Fu));
            p += 3;
        } else {
            if (!isUtf8Continuation(p[2]) || !isUtf8Continuation(p[3]))
                break;
            visit(((lead & 0x07u) << 18) | (low << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu));
            p += 4;
        }
    }

    while (p != end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            visit(char32_t { lead });
            ++p;
            continue;
        }
        const std::size_t length = utf8SequenceLength(lead);
        const std::size_t available = static_cast<std::size_t>(end - p);
        const std::size_t present = length < available ? length : available;
        if (length == 0)
            return fail(m_offset + static_cast<std::size_t>(p - begin), lead);
        for (std::size_t i = 1; i < present; ++i) {
            if (!isUtf8FollowByte(lead, i, p[i]))
                return fail(m_offset + static_cast<std::size_t>(p - begin), lead);
        }
        if (present < length) {
            m_pendingOffset = m_offset + static_cast<std::size_t>(p - begin);
            for (std::size_t i = 0; i < present; ++i)
                m_pending[i] = p[i];
            m_pendingLength = present;
            break;
        }
        visit(decodeUtf8Sequence(p, length));
        p += length;
    }
    m_offset += bytes.size();
    return true;
}

} // namespace entiform
