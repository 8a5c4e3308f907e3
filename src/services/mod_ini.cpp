#include "mod_ini.h"

#include "LeadingInteger.h"
#include "ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <optional>
#include <utility>

QString IniFile;

namespace {

// Larger files are not settings files: they read as missing and are never rewritten.
constexpr qint64 maxSettingsSize = qint64 { 256 } * 1024 * 1024;

// The file's bytes, empty when it does not exist; nullopt when it exists but is no readable
// regular file of a sane size.
std::optional<QByteArray> readSettings(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return QByteArray();
    if (!info.isFile() || info.size() > maxSettingsSize)
        return std::nullopt;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError || bytes.size() > maxSettingsSize)
        return std::nullopt;
    return bytes;
}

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
    return LeadingInteger(*value);
}

std::int32_t WriteIniString(
    const QString& section, const QString& key, const QString& value, const QString& file)
{
    if (file.isEmpty())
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

    // A temporary file in the same folder renamed over the old one: the file on disk is always
    // the old or the new one, never a cut one. QSaveFile keeps the old file's permissions.
    QSaveFile output(file);
    if (!output.open(QIODevice::WriteOnly))
        return 0;
    if (output.write(profile.bytes()) != profile.bytes().size()) {
        output.cancelWriting();
        return 0;
    }
    return output.commit() ? 1 : 0;
}

QString SettingsFilePath(const QString& programFolder)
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
