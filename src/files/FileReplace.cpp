// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "FileReplace.h"

#include "ReplaceTemporaries.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace entiform {

namespace {

// A temporary's path beside target, its six unique characters drawn at random.
std::string temporaryPath(const std::string& target)
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random { std::random_device {}() };
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    const std::filesystem::path path = target;
    std::string name = temporaryName(path.filename().string());
    for (auto unique = name.end() - 6; unique != name.end(); ++unique)
        *unique = kChars[pick(random)];
    return (path.parent_path() / name).string();
}

// The folder that holds target ("." for a bare name).
std::string folderOf(const std::string& target)
{
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// A temporary's path, known to the clean-up of a caught signal before any file has it.
class LiveName {
public:
    LiveName() = default;
    LiveName(const LiveName&) = delete;
    LiveName& operator=(const LiveName&) = delete;
    ~LiveName() { clear(); }

    void set(std::string path)
    {
        clear();
        m_path = std::move(path);
        m_slot = LiveTemporaries::add(m_path.c_str());
    }
    void clear()
    {
        LiveTemporaries::remove(m_slot);
        m_slot = -1;
        m_path.clear();
    }
    const char* path() const { return m_path.c_str(); }
    bool empty() const { return m_path.empty(); }

private:
    std::string m_path;
    int m_slot = -1;
};

// A new file with the temporary's name that no one else has opened: exclusive creation, never
// through a planted link; locked at once, so that no other process takes it for one left behind.
int createTemporary(const std::string& target, LiveName& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name.set(temporaryPath(target));
        const int fd
            = ::open(name.path(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            (void)::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return -1;
}

// A new file without a name in target's folder, where the file system has them, locked before it
// gets one; -1 elsewhere.
int createUnnamed(const std::string& target)
{
    const int fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0)
        (void)::flock(fd, LOCK_EX);
    return fd;
}

// Gives the unnamed file fd a temporary's name, so that only the moment between this link and
// the rename can leave one behind.
bool nameUnnamed(int fd, const std::string& target, LiveName& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name.set(temporaryPath(target));
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.path(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    name.clear(); // not ours to remove
    return false;
}

bool writeAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Root keeps another user's file theirs; others keep at least their own group and the mode.
void keepOwnerAndMode(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0
        && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither could be kept: the new file stays this process's own.
    }
    // After the owner: a change of owner clears the set-user and set-group bits.
    (void)::fchmod(fd, old.st_mode & 07777);
}

// The extended attributes of target (access lists, labels, capabilities) onto fd, each as far
// as this process and the file system allow; after the owner, whose change drops capabilities.
void keepExtendedAttributes(int fd, const std::string& target)
{
    const ssize_t size = ::listxattr(target.c_str(), nullptr, 0);
    if (size <= 0)
        return;
    std::string names(static_cast<std::size_t>(size), '\0');
    const ssize_t listed = ::listxattr(target.c_str(), names.data(), names.size());
    if (listed <= 0)
        return;
    names.resize(static_cast<std::size_t>(listed));
    std::string value;
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        const ssize_t length = ::getxattr(target.c_str(), name, nullptr, 0);
        if (length < 0)
            continue;
        value.resize(static_cast<std::size_t>(length));
        const ssize_t got = ::getxattr(target.c_str(), name, value.data(), value.size());
        if (got >= 0)
            (void)::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(got), 0);
    }
}

// The rename itself reaches the disk only with its folder.
void syncFolder(const std::string& target)
{
    const int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

// Fills the new file fd and flushes it to disk.
bool fill(int fd, const std::string& target, std::string_view bytes, const struct stat* old)
{
    if (old) {
        keepOwnerAndMode(fd, *old);
        keepExtendedAttributes(fd, target);
    }
    return writeAll(fd, bytes) && ::fsync(fd) == 0;
}

// A temporary beside target holding bytes, flushed, named and still open (so still locked);
// returns its descriptor (-1 on failure, errno set) and its name in temporary. Unnamed until it
// is complete where the file system allows it, named from the start elsewhere (or where /proc,
// through which it gets its name, is missing).
int writeTemporary(
    const std::string& target, std::string_view bytes, const struct stat* old, LiveName& temporary)
{
    int fd = createUnnamed(target);
    if (fd >= 0) {
        if (fill(fd, target, bytes, old) && nameUnnamed(fd, target, temporary))
            return fd;
        ::close(fd);
        if (!temporary.empty())
            ::unlink(temporary.path());
        temporary.clear();
    }
    fd = createTemporary(target, temporary);
    if (fd < 0)
        return -1;
    if (!fill(fd, target, bytes, old)) {
        const int error = errno;
        ::unlink(temporary.path());
        temporary.clear();
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Whether fd is still the file of that name: no other process took it for one left behind.
bool stillNamed(int fd, const LiveName& temporary)
{
    struct stat opened { };
    struct stat named { };
    return ::fstat(fd, &opened) == 0 && ::lstat(temporary.path(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

std::string replacedFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path file = path;
    if (!fs::is_symlink(file, error))
        return path;
    for (int depth = 0; depth < 128 && fs::is_symlink(file, error); ++depth) {
        const fs::path link = fs::read_symlink(file, error);
        if (error)
            return path;
        file = link.is_absolute() ? link : file.parent_path() / link;
    }
    return fs::is_symlink(file, error) ? path : file.lexically_normal().string();
}

bool replaceFile(const std::string& target, std::string_view bytes, const struct stat* old,
    const std::function<bool()>& beforeRename)
{
    LiveName temporary;
    const int fd = writeTemporary(target, bytes, old, temporary);
    if (fd < 0)
        return false;
    int error = 0;
    if (!stillNamed(fd, temporary))
        error = ENOENT;
    else if (beforeRename && !beforeRename())
        error = ECANCELED;
    else if (::rename(temporary.path(), target.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.path());
    temporary.clear();
    ::close(fd);
    if (error != 0) {
        errno = error;
        return false;
    }
    syncFolder(target);
    return true;
}

std::vector<std::string> replaceTemporaries(const std::string& target)
{
    namespace fs = std::filesystem;
    const std::string targetName = fs::path(target).filename().string();
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator entries(folderOf(target), error), end; !error && entries != end;
         entries.increment(error)) {
        if (!isTemporaryNameOf(entries->path().filename().string(), targetName))
            continue;
        const std::string path = entries->path().string();
        struct stat entry;
        if (::lstat(path.c_str(), &entry) == 0 && S_ISREG(entry.st_mode))
            found.push_back(path);
    }
    return found;
}

int removeReplaceTemporaries(const std::string& target)
{
    int removed = 0;
    for (const std::string& path : replaceTemporaries(target))
        removed += removeLeftTemporary(path) ? 1 : 0;
    return removed;
}

} // namespace entiform
