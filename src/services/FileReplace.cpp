// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace entiform {

namespace {

const QString kTemporaryMark = QStringLiteral(".saving-");
constexpr int kRandomLength = 6;

QString temporaryName(const QString& target)
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = target + kTemporaryMark;
    for (int i = 0; i < kRandomLength; ++i)
        name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int { sizeof kChars - 1 })]);
    return name;
}

// A new file with the temporary's name that no one else has opened: exclusive creation, never
// through a planted link.
int createTemporary(const QString& target, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(temporaryName(target));
        const int fd
            = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A new file without a name in target's folder, where the file system has them; -1 elsewhere.
int createUnnamed(const QString& target)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    return ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// Gives the unnamed file fd a temporary's name, so that only the moment between this link and
// the rename can leave one behind.
bool nameUnnamed(int fd, const QString& target, QByteArray& name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(temporaryName(target));
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW)
            == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    name.clear(); // not ours to remove
    return false;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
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

// The rename itself reaches the disk only with its folder.
void syncFolder(const QString& target)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

// Fills the new file fd and flushes it to disk.
bool fill(int fd, QByteArrayView bytes, const struct stat* old)
{
    if (old)
        keepOwnerAndMode(fd, *old);
    return writeAll(fd, bytes) && ::fsync(fd) == 0;
}

// A temporary beside target holding bytes, flushed and closed; its name goes to temporary.
// Unnamed until it is complete where the file system allows it, named from the start elsewhere
// (or where /proc, through which it gets its name, is missing).
bool writeTemporary(
    const QString& target, QByteArrayView bytes, const struct stat* old, QByteArray& temporary)
{
    temporary.clear();
    int fd = createUnnamed(target);
    if (fd >= 0) {
        bool ok = fill(fd, bytes, old) && nameUnnamed(fd, target, temporary);
        ok = ::close(fd) == 0 && ok;
        if (ok)
            return true;
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
    }
    fd = createTemporary(target, temporary);
    if (fd < 0)
        return false;
    bool ok = fill(fd, bytes, old);
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        ::unlink(temporary.constData());
    return ok;
}

} // namespace

QString replacedFile(const QString& path)
{
    QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

bool isReplaceTemporary(const QString& fileName, const QString& targetName)
{
    const QString prefix = targetName + kTemporaryMark;
    if (fileName.size() != prefix.size() + kRandomLength || !fileName.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < fileName.size(); ++i) {
        const char16_t c = fileName[i].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

bool replaceFile(const QString& target, QByteArrayView bytes, const struct stat* old)
{
    QByteArray temporary;
    if (!writeTemporary(target, bytes, old, temporary))
        return false;
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    syncFolder(target);
    return true;
}

QStringList replaceTemporaries(const QString& target)
{
    const QFileInfo info(target);
    const QString targetName = info.fileName();
    const QDir folder = info.absoluteDir();
    QStringList found;
    const QStringList names
        = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (!isReplaceTemporary(name, targetName))
            continue;
        const QString path = folder.filePath(name);
        struct stat entry;
        if (::lstat(QFile::encodeName(path).constData(), &entry) == 0 && S_ISREG(entry.st_mode))
            found.append(path);
    }
    return found;
}

int removeReplaceTemporaries(const QString& target)
{
    int removed = 0;
    for (const QString& path : replaceTemporaries(target))
        removed += ::unlink(QFile::encodeName(path).constData()) == 0 ? 1 : 0;
    return removed;
}

} // namespace entiform
