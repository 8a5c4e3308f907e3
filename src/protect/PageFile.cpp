// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "PageFile.h"

#include "FileReplace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace entiform {

namespace {

// Reads a page whole into memory and later puts new contents in its place. Both forms of readPage
// end in readFd, which records the file's status before it reads the bytes. The caller passes that
// status back to replaceFile, where changedSince compares it with the file as it is then, so that
// a page edited in between is not overwritten.
std::string errorText(int number) { return std::strerror(number); }

// Reads fd to its end into bytes; false (errno set) on a read error or past maxBytes.
bool readAll(int fd, std::size_t maxBytes, std::string& bytes, bool& tooLarge)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            return true;
        if (count < 0) {
            // A signal came before any byte was read; the read is simply repeated.
            if (errno == EINTR)
                continue;
            return false;
        }
        // Tested before the append and against all of bytes, with what the caller had already put
        // there, so the text never grows past maxBytes; exactly maxBytes is accepted.
        if (bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            tooLarge = true;
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// Empty when the file at path is still the one read with status (device, inode, size and time
// of its last change), else what happened to it.
std::string changedSince(const char* path, const struct stat& status)
{
    struct stat now { };
    if (::stat(path, &now) != 0)
        return "it was deleted while it was being protected";
    // The inode tells a file renamed over the path from the one read; the nanoseconds tell two
    // writes within one second apart.
    if (now.st_dev != status.st_dev || now.st_ino != status.st_ino || now.st_size != status.st_size
        || now.st_mtim.tv_sec != status.st_mtim.tv_sec
        || now.st_mtim.tv_nsec != status.st_mtim.tv_nsec)
        return "it changed while it was being protected, so it was left as it is";
    return {};
}

// Leaves fd open: closing it is up to the caller.
PageRead readFd(int fd, std::size_t maxBytes)
{
    PageRead result { PageRead::Outcome::Read, {}, {}, {} };
    if (::fstat(fd, &result.status) != 0)
        return { PageRead::Outcome::Failed, {}, errorText(errno), {} };
    // A directory can be opened for reading, so it is turned down here with the error a read would
    // give.
    if (S_ISDIR(result.status.st_mode))
        return { PageRead::Outcome::Failed, {}, errorText(EISDIR), {} };
    if (S_ISREG(result.status.st_mode)) {
        const auto size = static_cast<std::size_t>(result.status.st_size);
        if (size > maxBytes) {
            result.outcome = PageRead::Outcome::TooLarge;
            return result;
        }
        // Read straight into the text; what the file may have grown by follows.
        result.bytes.resize(size);
        std::size_t done = 0;
        // One read may return fewer bytes than asked for, so it goes on until size bytes are
        // there.
        while (done < size) {
            const ssize_t count = ::read(fd, result.bytes.data() + done, size - done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return { PageRead::Outcome::Failed, {}, errorText(errno), {} };
            // The file has shrunk since fstat; the resize below cuts off the unfilled zeros.
            if (count == 0)
                break;
            done += static_cast<std::size_t>(count);
        }
        result.bytes.resize(done);
    }
    bool tooLarge = false;
    // For a pipe this is the only reading, and it starts with bytes empty. For a regular file it
    // takes what lies past the size fstat gave, often nothing.
    if (!readAll(fd, maxBytes, result.bytes, tooLarge)) {
        if (tooLarge) {
            result.bytes.clear();
            result.outcome = PageRead::Outcome::TooLarge;
            return result;
        }
        return { PageRead::Outcome::Failed, {}, errorText(errno), {} };
    }
    return result;
}

} // namespace

PageRead readPage(const std::string& path, std::size_t maxBytes, bool regularOnly)
{
    struct stat status { };
    // A directory, or a path that stat fails on, goes on to the code below, which reports it as
    // Failed with its reason.
    if (regularOnly && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)
        && !S_ISDIR(status.st_mode))
        return { PageRead::Outcome::NotRegular, {}, {}, status };
    // Without waiting, should it have become a FIFO since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0)
        return { PageRead::Outcome::Failed, {}, errorText(errno), {} };
    // Asked again of the open descriptor, since the path may have come to name another file after
    // the stat above.
    if (regularOnly && ::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode)
        && !S_ISDIR(status.st_mode)) {
        ::close(fd);
        return { PageRead::Outcome::NotRegular, {}, {}, status };
    }
    PageRead result = readFd(fd, maxBytes);
    ::close(fd);
    return result;
}

PageRead readPage(std::FILE* stream, std::size_t maxBytes)
{
    // Reads the descriptor beneath the stream, so nothing may have been read through the stream
    // before: bytes in its buffer would be missed.
    return readFd(fileno(stream), maxBytes);
}

std::string replaceFile(
    const std::string& path, std::string_view bytes, const struct stat& original)
{
    const std::string target = replacedFile(path);
    std::string changed;
    // The check runs as a callback and looks at target, the same path that is replaced; its
    // message is kept in changed for the return below.
    const bool replaced = replaceFile(target, bytes, &original, [&] {
        changed = changedSince(target.c_str(), original);
        return changed.empty();
    });
    // Comes before the errno text, as errno need not describe a file that was found changed.
    if (!changed.empty())
        return changed;
    if (!replaced)
        return errorText(errno);
    return {};
}

} // namespace entiform
