// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace entiform {

struct LineColumn {
    std::size_t line; // from 1; LF, CR LF and a lone CR each end a line
    std::size_t column; // from 1, in characters (code points); a byte order mark is none
};

// Lines and columns of the offsets of a page; offsets asked in ascending order cost the bytes
// between them, not the line's from its start.
class SourcePosition {
public:
    explicit SourcePosition(std::string_view page);

    LineColumn at(std::size_t offset);

private:
    std::string_view m_page;
    std::vector<std::size_t> m_lineStarts;
    std::size_t m_lastLine = 0; // the position asked for last
    std::size_t m_lastOffset = 0;
    std::size_t m_lastColumn = 1;
};

} // namespace entiform
