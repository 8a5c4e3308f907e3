// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace entiform {

// The file that a write through path replaces: the end of a chain of symlinks (up to 128 links,
// also when it does not exist yet), else path itself.
std::string replacedFile(const std::string& path);

// Whether fileName is the name of one of replaceFile's temporaries for a file named targetName:
// "<targetName>.saving-" and six ASCII letters or digits.
bool isReplaceTemporary(std::string_view fileName, std::string_view targetName);

// Replaces target by a file holding bytes: writes a fresh temporary beside it, gives it the owner,
// group, mode (set-user and set-group bits too) and extended attributes of old (as far as this
// process and the file system may) when old is given, flushes it to disk,
// names it (a file without a name until then, where the file system has them), renames it over
// target and flushes the folder, so that neither a kill nor a power loss leaves
// a cut or empty file. On failure target stays as it was and the temporary is removed; a kill
// before the rename leaves the temporary behind (see removeReplaceTemporaries). errno tells why
// it failed.
bool replaceFile(const std::string& target, std::string_view bytes, const struct stat* old);

// The regular files in target's folder named as replaceFile's temporaries for it.
std::vector<std::string> replaceTemporaries(const std::string& target);

// Removes replaceFile's temporaries for target left in its folder. Only safe while no replaceFile
// of target is under way: with the writers' lock held. Returns how many it removed.
int removeReplaceTemporaries(const std::string& target);

} // namespace entiform
