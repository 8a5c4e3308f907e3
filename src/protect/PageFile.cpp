// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "PageFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace entiform {

namespace {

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
            if (errno == EINTR)
                continue;
            return false;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            tooLarge = true;
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

PageRead readFd(int fd, std::size_t maxBytes)
{
    PageRead result { PageRead::Outcome::Read, {}, {} };
    struct stat status { };
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
        return { PageRead::Outcome::Failed, {}, errorText(EISDIR) };
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        if (static_cast<std::size_t>(status.st_size) > maxBytes)
            return { PageRead::Outcome::TooLarge, {}, {} };
        result.bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    bool tooLarge = false;
    if (!readAll(fd, maxBytes, result.bytes, tooLarge)) {
        if (tooLarge)
            return { PageRead::Outcome::TooLarge, {}, {} };
        return { PageRead::Outcome::Failed, {}, errorText(errno) };
    }
    return result;
}

} // namespace

PageRead readPage(const std::string& path, std::size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return { PageRead::Outcome::Failed, {}, errorText(errno) };
    PageRead result = readFd(fd, maxBytes);
    ::close(fd);
    return result;
}

PageRead readPage(std::FILE* stream, std::size_t maxBytes)
{
    return readFd(fileno(stream), maxBytes);
}

std::string replaceFile(const std::string& path, std::string_view bytes)
{
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error)
        return error.message();
    struct stat status { };
    if (::stat(target.c_str(), &status) != 0)
        return errorText(errno);

    std::string temporary
        = (target.parent_path() / ("." + target.filename().string() + ".entiform-XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return "cannot create a file beside it: " + errorText(errno);
    bool written = writeAll(fd, bytes) && ::fchmod(fd, status.st_mode & 07777) == 0;
    // As root the new file keeps the old one's owner; a user cannot give a file away.
    if (written && ::geteuid() == 0)
        written = ::fchown(fd, status.st_uid, status.st_gid) == 0;
    written = written && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 && written) {
        written = false;
    }
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string message = errorText(written ? errno : writeError);
        ::unlink(temporary.c_str());
        return message;
    }
    return {};
}

} // namespace entiform
