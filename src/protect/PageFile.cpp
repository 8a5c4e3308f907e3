// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "PageFile.h"

#include "PageTemporaries.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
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

// Empty when the file at path is still the one read with status (device, inode, size and time
// of its last change), else what happened to it.
std::string changedSince(const char* path, const struct stat& status)
{
    struct stat now { };
    if (::stat(path, &now) != 0)
        return "it was deleted while it was being protected";
    if (now.st_dev != status.st_dev || now.st_ino != status.st_ino || now.st_size != status.st_size
        || now.st_mtim.tv_sec != status.st_mtim.tv_sec
        || now.st_mtim.tv_nsec != status.st_mtim.tv_nsec)
        return "it changed while it was being protected, so it was left as it is";
    return {};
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

PageRead readPage(const std::string& path, std::size_t maxBytes, bool regularOnly)
{
    struct stat status { };
    if (regularOnly && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)
        && !S_ISDIR(status.st_mode))
        return { PageRead::Outcome::NotRegular, {}, {}, status };
    // Without waiting, should it have become a FIFO since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0)
        return { PageRead::Outcome::Failed, {}, errorText(errno), {} };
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
    return readFd(fileno(stream), maxBytes);
}

std::string replaceFile(
    const std::string& path, std::string_view bytes, const struct stat& original)
{
    std::filesystem::path target = path;
    struct stat link { };
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code resolved;
        target = std::filesystem::canonical(path, resolved);
        if (resolved)
            return resolved.message();
    }
    const struct stat& status = original;

    std::string temporary
        = (target.parent_path() / temporaryName(target.filename().string())).string();
    // Removed should a signal end the run (before mkstemp fills it in, a name no file has).
    const int slot = LiveTemporaries::add(temporary.c_str());
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        const int error = errno;
        LiveTemporaries::remove(slot);
        return "cannot create a file beside it: " + errorText(error);
    }
    // Held while it lives, so that another run leaves it alone.
    int error = ::flock(fd, LOCK_EX) == 0 ? 0 : errno;
    // The new file takes the old one's mode, and as root its owner (a user cannot give a file
    // away). No fsync: the rename alone leaves the file old or new for any reader and after a
    // killed run, and a flush of every page would cost more than protecting it (ext4 and the
    // other usual file systems order the data before a rename over an existing file).
    if (error == 0
        && (!writeAll(fd, bytes) || ::fchmod(fd, status.st_mode & 07777) != 0
            || (::geteuid() == 0 && ::fchown(fd, status.st_uid, status.st_gid) != 0)))
        error = errno;
    struct stat written { };
    struct stat named { };
    if (error == 0
        && (::fstat(fd, &written) != 0 || ::lstat(temporary.c_str(), &named) != 0
            || written.st_ino != named.st_ino || written.st_dev != named.st_dev))
        error = ENOENT; // another run took it for one left behind
    std::string changed;
    if (error == 0)
        changed = changedSince(target.c_str(), original);
    if (error == 0 && changed.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0 || !changed.empty())
        ::unlink(temporary.c_str());
    LiveTemporaries::remove(slot);
    ::close(fd);
    if (!changed.empty())
        return changed;
    if (error != 0)
        return errorText(error);
    return {};
}

} // namespace entiform
