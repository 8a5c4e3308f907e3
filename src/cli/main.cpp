// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EncodeCommand.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <vector>

using namespace entiform;

namespace {

// A bigger pipe buffer on standard output lets a chunk's output go in fewer rounds between
// this process and the reader; where it cannot be had, the pipe stays as it is.
void widenOutputPipe()
{
#if defined(F_SETPIPE_SZ)
    const int fd = fileno(stdout);
    if (fcntl(fd, F_GETPIPE_SZ) > 0)
        fcntl(fd, F_SETPIPE_SZ, 1 << 20);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    widenOutputPipe();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return runEncodeCommand(arguments, { stdin, stdout, stderr });
}
