// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "Process.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace entiform {

namespace {

// Runs a program as a child process connected by three pipes and serves them from one poll loop.
// After the fork the child puts its pipe ends on descriptors 0 to 2 and becomes the program, while
// the parent closes its copies of those ends, without which it would never see the end of the
// output. The loop runs until the parent's three ends are closed, and only then is the exit status
// collected.
struct Pipe {
    int read = -1;
    int write = -1;
};

// O_CLOEXEC closes the original ends when the program starts; copies made by dup2 do not inherit
// it. Without it the program would hold the write end of its own input and never see that input
// end.
Pipe makePipe()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    return { ends[0], ends[1] };
}

[[noreturn]] void runChild(const std::string& program, const std::vector<std::string>& arguments,
    const std::string& workingDirectory, const Pipe& in, const Pipe& out, const Pipe& err)
{
    // The parent ignores SIGPIPE and exec would keep that, so the default is restored for the
    // program.
    std::signal(SIGPIPE, SIG_DFL);
    if (::dup2(in.read, 0) < 0 || ::dup2(out.write, 1) < 0 || ::dup2(err.write, 2) < 0
        || ::chdir(workingDirectory.c_str()) != 0)
        ::_exit(127);
    // The list begins with the program's own path and must end with a null pointer, as execv
    // expects.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

} // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
    const std::string& input, const std::string& workingDirectory)
{
    // A child that exits before reading all its input must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    const Pipe in = makePipe();
    const Pipe out = makePipe();
    const Pipe err = makePipe();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0)
        runChild(program, arguments, workingDirectory, in, out, err);
    ::close(in.read);
    ::close(out.write);
    ::close(err.write);

    ProcessResult result;
    std::size_t written = 0;
    int inFd = in.write;
    if (input.empty()) {
        ::close(inFd);
        // poll skips entries with a negative descriptor, so -1 marks a finished pipe here and in
        // the loop.
        inFd = -1;
    }
    pollfd fds[3] = { { inFd, POLLOUT, 0 }, { out.read, POLLIN, 0 }, { err.read, POLLIN, 0 } };
    std::string* sinks[3] = { nullptr, &result.out, &result.err };
    while (fds[0].fd >= 0 || fds[1].fd >= 0 || fds[2].fd >= 0) {
        if (::poll(fds, 3, -1) < 0)
            continue;
        // Any event counts, not just POLLOUT: if the child has closed its input, the write fails
        // and the pipe is closed below.
        if (fds[0].fd >= 0 && fds[0].revents) {
            const ssize_t n = ::write(fds[0].fd, input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            if (n < 0 || written == input.size()) {
                ::close(fds[0].fd);
                fds[0].fd = -1;
            }
        }
        for (int i = 1; i < 3; ++i) {
            // The end of output can arrive as a hang-up without POLLIN; read then returns 0 and
            // the pipe is closed.
            if (fds[i].fd < 0 || !fds[i].revents)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
    }

    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    return result;
}

} // namespace entiform
