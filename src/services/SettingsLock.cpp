// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "SettingsLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace entiform {

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

SettingsLock::SettingsLock(const QString& file, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    m_nameLock.emplace(file + QStringLiteral(".lock"), wait);
    m_locked = m_nameLock->isLocked() && lockCurrentFile(file, deadline);
}

SettingsLock::~SettingsLock()
{
    if (m_fileFd >= 0)
        ::close(m_fileFd);
}

bool SettingsLock::isLocked() const { return m_locked; }

// Locks the file the name leads to now. A writer replaces that file by a rename, so a lock won on
// a file the name no longer leads to is let go and the new one locked. No file yet: nothing to
// lock but the name.
bool SettingsLock::lockCurrentFile(
    const QString& file, std::chrono::steady_clock::time_point deadline)
{
    const QByteArray name = QFile::encodeName(file);
    for (;;) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return errno == ENOENT;
        struct stat held;
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return false;
        }
        if (!lockExclusively(fd, deadline)) {
            ::close(fd);
            return false;
        }
        struct stat now;
        if (::stat(name.constData(), &now) == 0 && sameFile(now, held)) {
            m_fileFd = fd;
            return true;
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}

} // namespace entiform
