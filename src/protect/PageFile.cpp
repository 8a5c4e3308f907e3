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

PageRead readFd(int fd, std::size_t maxBytes)
{
    PageRead result { PageRead::Outcome::Read, {}, {}, {} };
    if (::fstat(fd, &result.status) != 0)
        return { PageRead::Outcome::Failed, {}, errorText(errno), {} };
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
        while (done < size) {
            const ssize_t count = ::read(fd, result.bytes.data() + done, size - done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return { PageRead::Outcome::Failed, {}, errorText(errno), {} };
            if (count == 0)
                break;
            done += static_cast<std::size_t>(count);
        }
        result.bytes.resize(done);
    }
    bool tooLarge = false;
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

PageRead readPage(const std::string& path, std::size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return { PageRead::Outcome::Failed, {}, errorText(errno), {} };
    PageRead result = readFd(fd, maxBytes);
    ::close(fd);
    return result;
}

PageRead readPage(std::FILE* stream, std::size_t maxBytes)
{
    return readFd(fileno(stream), maxBytes);
}

std::string replaceFile(
    const std::string& path, std::string_view bytes, const struct stat& original)
{
    if (!replaceFile(replacedFile(path), bytes, &original))
        return errorText(errno);
    return {};
}

} // namespace entiform
