// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "mod_ini.h"

#include "FileReplace.h"
#include "LeadingInteger.h"
#include "ProfileFile.h"
#include "SettingsLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <chrono>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace entiform {

QString IniFile;

namespace {

// Larger files are not settings files: they read as missing and are never rewritten.
constexpr qint64 kMaxSettingsSize = qint64 { 256 } * 1024 * 1024;

// The file's bytes, empty when it does not exist; nullopt when it exists but is no readable
// regular file of a sane size.
std::optional<QByteArray> readSettings(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return QByteArray();
    if (!info.isFile() || info.size() > kMaxSettingsSize)
        return std::nullopt;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError || bytes.size() > kMaxSettingsSize)
        return std::nullopt;
    return bytes;
}

// Long enough for any other writer's read, write and rename; short enough for a logout.
constexpr std::chrono::seconds kLockWait { 5 };

} // namespace

std::int32_t GetIniInt(
    const QString& section, const QString& key, std::int32_t defaultValue, const QString& file)
{
    if (file.isEmpty())
        return defaultValue;
    std::optional<QByteArray> bytes = readSettings(file);
    if (!bytes)
        return defaultValue;
    const std::optional<QByteArray> value = ProfileFile(std::move(*bytes)).value(section, key);
    if (!value || value->isEmpty())
        return defaultValue;
    return leadingInteger(*value);
}

std::int32_t WriteIniString(
    const QString& section, const QString& key, const QString& value, const QString& file)
{
    if (file.isEmpty())
        return 0;
    // From the read to the rename no other writer may come between, or its key would be lost.
    const SettingsLock lock(file, kLockWait);
    if (!lock.isLocked())
        return 0;
    std::optional<QByteArray> bytes = readSettings(file);
    if (!bytes)
        return 0;
    const QFileInfo info(file);
    if (info.exists() && !info.isWritable())
        return 0;

    ProfileFile profile(std::move(*bytes));
    if (profile.value(section, key) == value.toUtf8())
        return 1; // already there: leave the file untouched
    if (!profile.setValue(section, key, value))
        return 0;

    struct stat old;
    const bool existed = ::stat(QFile::encodeName(file).constData(), &old) == 0;
    // A symlink is written through: its target is replaced.
    const QByteArray& written = profile.bytes();
    return replaceFile(replacedFile(QFile::encodeName(file).toStdString()),
               std::string_view(written.constData(), static_cast<std::size_t>(written.size())),
               existed ? &old : nullptr)
        ? 1
        : 0;
}

void removeLeftoverSaves(const QString& file)
{
    if (file.isEmpty())
        return;
    const std::string target = replacedFile(QFile::encodeName(file).toStdString());
    // Looked for first without the lock, so that a start makes no lock file when there are none.
    if (replaceTemporaries(target).empty())
        return;
    // A writer's temporary lives only while it holds the lock: any found under it is a leftover.
    const SettingsLock lock(file, kLockWait);
    if (lock.isLocked())
        removeReplaceTemporaries(target);
}

QString settingsFilePath(const QString& programFolder)
{
    QString local = programFolder + QStringLiteral("/setting.ini");
    const QFileInfo localFile(local);
    const QFileInfo folder(localFile.absolutePath());
    // The install step puts this marker beside an installed program: its settings go to the
    // per-user folder even when its folder happens to be writable (root, a DESTDIR tree).
    const bool installed = QFileInfo::exists(programFolder + QStringLiteral("/per-user-settings"));
    // Writing renames a new file into the folder, so the folder must be writable too.
    const bool localWritable = !installed && folder.isDir() && folder.isWritable()
        && (!localFile.exists() || (localFile.isFile() && localFile.isWritable()));
    if (localWritable)
        return local;

    const QString configFolder
        = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (configFolder.isEmpty())
        return local;
    QDir().mkpath(configFolder);
    return configFolder + QStringLiteral("/setting.ini");
}

QString settingsReadPath(const QString& programFolder, const QString& iniFile)
{
    const QString local = programFolder + QStringLiteral("/setting.ini");
    if (iniFile == local || QFileInfo::exists(iniFile) || !QFileInfo(local).isFile())
        return iniFile;
    return local;
}

} // namespace entiform
