// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

struct stat;

namespace entiform {

// The file that a write through path replaces: the end of a chain of symlinks (up to 128 links,
// also when it does not exist yet), else path itself.
QString replacedFile(const QString& path);

// Whether fileName is the name of one of replaceFile's temporaries for a file named targetName:
// "<targetName>.saving-" and six ASCII letters or digits.
bool isReplaceTemporary(const QString& fileName, const QString& targetName);

// Replaces target by a file holding bytes: writes a fresh temporary beside it, gives it the owner,
// group and mode of old (as far as this process may) when old is given, flushes it to disk,
// names it (a file without a name until then, where the file system has them), renames it over
// target and flushes the folder, so that neither a kill nor a power loss leaves
// a cut or empty file. On failure target stays as it was and the temporary is removed; a kill
// before the rename leaves the temporary behind (see removeReplaceTemporaries).
bool replaceFile(const QString& target, QByteArrayView bytes, const struct stat* old);

// The regular files in target's folder named as replaceFile's temporaries for it.
QStringList replaceTemporaries(const QString& target);

// Removes replaceFile's temporaries for target left in its folder. Only safe while no replaceFile
// of target is under way: with the writers' lock held. Returns how many it removed.
int removeReplaceTemporaries(const QString& target);

} // namespace entiform
