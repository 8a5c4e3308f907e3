// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "SourcePosition.h"

#include "Utf8Sequence.h"

#include <algorithm>

namespace entiform {

// Finds lines by searching a table of line starts built once, and columns by counting characters
// up to the offset. Each answer is remembered, so a later offset on the same line counts on from
// it. The page is only viewed and has to outlive the object.
SourcePosition::SourcePosition(std::string_view page)
    : m_page(page)
{
    m_lineStarts.push_back(page.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    for (std::size_t p = 0; p < page.size(); ++p) {
        if (page[p] == '\r' && p + 1 < page.size() && page[p + 1] == '\n')
            ++p;
        if (page[p] == '\n' || page[p] == '\r')
            m_lineStarts.push_back(p + 1);
    }
}

LineColumn SourcePosition::at(std::size_t offset)
{
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const std::size_t line
        = std::max<std::size_t>(static_cast<std::size_t>(next - m_lineStarts.begin()), 1);
    std::size_t from = std::min(m_lineStarts[line - 1], offset);
    std::size_t column = 1;
    if (line == m_lastLine && offset >= m_lastOffset) {
        from = m_lastOffset;
        column = m_lastColumn;
    }
    for (std::size_t p = from; p < offset; ++p)
        column += isUtf8Continuation(static_cast<unsigned char>(m_page[p])) ? 0 : 1;
    m_lastLine = line;
    m_lastOffset = offset;
    m_lastColumn = column;
    return { line, column };
}

} // namespace entiform
