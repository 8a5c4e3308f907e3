// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "CapturedCommand.h"

namespace entiform {

namespace {

std::string readAll(std::FILE* file)
{
    // The command leaves the position behind what it wrote, and a stream must be repositioned
    // between writing and reading.
    std::rewind(file);
    std::string bytes;
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    return bytes;
}

} // namespace

CommandResult runCaptured(const std::string& input,
    const std::function<int(std::FILE* in, std::FILE* out, std::FILE* err)>& command)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    // The command must find the input from its first byte, not from the position after the write.
    std::rewind(in);
    const int status = command(in, out, err);
    // Read before the fclose() calls below, as a tmpfile() is deleted once closed.
    CommandResult result { status, readAll(out), readAll(err) };
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return result;
}

} // namespace entiform
