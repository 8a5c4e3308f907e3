// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "modAPI.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <utility>

namespace entiform {

namespace {

ShellLauncher realLauncher()
{
    ShellLauncher launcher;
    launcher.openUrl = [](const QString& url) {
        // The desktop's services are reached only through a GUI application.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
            return false;
        return QDesktopServices::openUrl(QUrl(url));
    };
    launcher.startDetached
        = [](const QString& program, const QStringList& arguments, const QString& directory) {
              return QProcess::startDetached(program, arguments, directory);
          };
    return launcher;
}

ShellLauncher& launcherSlot()
{
    static ShellLauncher launcher = realLauncher();
    return launcher;
}

// Callers end texts with NULs as C strings do; drop those. Nullopt when a NUL is left inside.
std::optional<QString> withoutTerminator(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QChar(0))
        --end;
    const QString kept = text.first(end);
    if (kept.contains(QChar(0)))
        return std::nullopt;
    return kept;
}

bool hasScheme(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

// A program is an executable regular file that the system can start itself: an ELF binary or a
// script with "#!". Anything else, executable bit or not, is a document.
bool isProgram(const QFileInfo& info)
{
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head
        == "\x7F"
           "ELF"
        || head.startsWith("#!");
}

} // namespace

ShellLauncher& currentShellLauncher() { return launcherSlot(); }

void setShellLauncher(ShellLauncher launcher)
{
    ShellLauncher real = realLauncher();
    if (!launcher.openUrl)
        launcher.openUrl = std::move(real.openUrl);
    if (!launcher.startDetached)
        launcher.startDetached = std::move(real.startDetached);
    launcherSlot() = std::move(launcher);
}

std::int32_t ShellExecuteOpen(quintptr /*owner*/, const QString& file,
    const std::optional<QString>& parameters, const QString& directory)
{
    const std::optional<QString> target = withoutTerminator(file);
    const std::optional<QString> folder = withoutTerminator(directory);
    std::optional<QString> arguments;
    if (parameters)
        arguments = withoutTerminator(*parameters);
    if (!target || target->isEmpty() || !folder || (parameters && !arguments))
        return 0;
    ShellLauncher& launcher = currentShellLauncher();

    if (!target->startsWith(u'/') && hasScheme(*target)) {
        if (!QUrl(*target).isValid())
            return 0;
        return launcher.openUrl(*target) ? 1 : 0;
    }

    QString path = *target;
    if (QDir::isRelativePath(path))
        path = QDir(folder->isEmpty() ? QDir::currentPath() : *folder).absoluteFilePath(path);
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    if (isProgram(info)) {
        // The parameters travel as one argument, exactly as given; no shell sees them.
        QStringList argumentList;
        if (arguments && !arguments->isEmpty())
            argumentList << *arguments;
        return launcher.startDetached(path, argumentList, *folder) ? 1 : 0;
    }
    return launcher.openUrl(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)) ? 1 : 0;
}

} // namespace entiform
