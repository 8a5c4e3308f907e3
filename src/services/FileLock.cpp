// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "FileLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace entiform {

FileLock::FileLock(const QString& path, std::chrono::milliseconds wait)
{
    // Read-only is enough for flock, so a lock file of another user serves too. No following of
    // a planted link, no hanging on a FIFO.
    const QByteArray name = QFile::encodeName(path);
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
        // Readable by all whatever the umask, or a lock made by root (say under sudo) would
        // shut the file's own user out for good.
        (void)::fchmod(fd, 0644);
    } else if (errno == EEXIST) {
        fd = ::open(name.constData(), flags);
    }
    if (fd < 0)
        return;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    if (!lockExclusively(fd, std::chrono::steady_clock::now() + wait)) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

bool lockExclusively(int fd, std::chrono::steady_clock::time_point deadline)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR)
            || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileLock::isLocked() const { return m_fd >= 0; }

} // namespace entiform
