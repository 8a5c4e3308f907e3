// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "OutputWriter.h"

#include <cerrno>

namespace entiform {

OutputWriter::OutputWriter(std::FILE* stream)
    : m_stream(stream)
{
}

bool OutputWriter::write(std::string_view bytes)
{
    if (failed())
        return false;
    if (bytes.empty())
        return true;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_stream) != bytes.size())
        return fail();
    return true;
}

bool OutputWriter::flush()
{
    if (failed())
        return false;
    errno = 0;
    return std::fflush(m_stream) == 0 || fail();
}

bool OutputWriter::fail()
{
    m_errorNumber = errno != 0 ? errno : EIO;
    return false;
}

} // namespace entiform
