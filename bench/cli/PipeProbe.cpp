// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// entiform_pipe_probe INPUT -- COMMAND [ARGUMENT]...: runs the command with INPUT as its
// standard input and its standard output into a pipe that this program reads to the end, and
// prints one JSON line: wall time, time to the first output byte, peak RSS of the command (from
// wait4) and the bytes it wrote.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double now()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: %s INPUT -- COMMAND [ARGUMENT]...\n", argv[0]);
        return 2;
    }
    const int input = open(argv[1], O_RDONLY | O_CLOEXEC);
    int ends[2];
    if (input < 0 || pipe2(ends, O_CLOEXEC) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input, 0);
        dup2(ends[1], 1);
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    close(ends[1]);
    std::vector<char> buffer(1 << 20);
    double firstByte = -1;
    unsigned long long bytes = 0;
    for (;;) {
        const ssize_t count = read(ends[0], buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        if (firstByte < 0)
            firstByte = now() - start;
        bytes += static_cast<unsigned long long>(count);
    }
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    const double wall = now() - start;
    std::printf("{\"wall\": %.6f, \"firstByte\": %.6f, \"maxRssKiB\": %ld, \"outputBytes\": %llu, "
                "\"status\": %d}\n",
        wall, firstByte, usage.ru_maxrss, bytes, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}
