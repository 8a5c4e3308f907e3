// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace entiform {

// Opens a document or address with the desktop's default handler, or starts a program file
// detached with its parameters in an argument list (never through a shell). Returns 1 on
// success, 0 on failure (a missing file, nothing able to open it). owner is unused on this
// platform; parameters unset means none; an empty directory means the current one.
//
// A text with a scheme ("https:", "mailto:", "file:", ...) is an address. Otherwise it is a path,
// relative ones taken in the directory. A program is an executable ELF file or "#!" script; any
// other existing file or folder is a document. Parameters reach the program as one argument,
// exactly as given; empty parameters mean none. Trailing NULs of the texts end them as in C; a
// NUL left inside gives 0.
std::int32_t ShellExecuteOpen(quintptr owner, const QString& file,
    const std::optional<QString>& parameters, const QString& directory);

// What ShellExecuteOpen does in the end, replaceable by tests so that nothing real starts.
struct ShellLauncher {
    std::function<bool(const QString& url)> openUrl; // documents and addresses
    std::function<bool(const QString& program, const QStringList& arguments,
        const QString& directory)>
        startDetached; // program files
};
ShellLauncher& currentShellLauncher();
void setShellLauncher(ShellLauncher launcher); // an empty member restores the real one

} // namespace entiform
