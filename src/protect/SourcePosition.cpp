// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "SourcePosition.h"

#include "Utf8Sequence.h"

#include <algorithm>

namespace entiform {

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

LineColumn SourcePosition::at(std::size_t offset) const
{
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const std::size_t line
        = std::max<std::size_t>(static_cast<std::size_t>(next - m_lineStarts.begin()), 1);
    const std::size_t start = std::min(m_lineStarts[line - 1], offset);
    std::size_t column = 1;
    for (std::size_t p = start; p < offset; ++p)
        column += isUtf8Continuation(static_cast<unsigned char>(m_page[p])) ? 0 : 1;
    return { line, column };
}

} // namespace entiform
