// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "Utf8Stream.h"

namespace entiform {

void Utf8Stream::begin(std::size_t startOffset)
{
    m_pendingLength = 0;
    m_offset = startOffset;
}

bool Utf8Stream::end()
{
    if (m_pendingLength == 0)
        return true;
    // Cleared before failing, so that the cut sequence cannot run into later input.
    m_pendingLength = 0;
    // Reports where the cut sequence began, not where the input ended.
    return fail(m_pendingOffset, m_pending[0]);
}

bool Utf8Stream::fail(std::size_t offset, unsigned char byte)
{
    m_invalidOffset = offset;
    m_invalidByte = byte;
    return false;
}

} // namespace entiform
