// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstdio>
#include <string_view>

namespace entiform {

// Writes to a stream and remembers the first failure: after it every write is refused, so
// that a full disk or a closed pipe stops the output at once.
class OutputWriter {
public:
    explicit OutputWriter(std::FILE* stream);

    bool write(std::string_view bytes);
    bool flush();

    bool failed() const { return m_errorNumber != 0; }
    int errorNumber() const { return m_errorNumber; }

private:
    bool fail();

    std::FILE* m_stream;
    int m_errorNumber = 0;
};

} // namespace entiform
