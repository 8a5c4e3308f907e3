// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace entiform {

// The file that a write through path replaces: the end of a chain of symlinks (up to 128 links,
// also when it does not exist yet), else path itself.
std::string replacedFile(const std::string& path);

// Replaces target by a file holding bytes: writes a fresh temporary beside it (named as
// ReplaceTemporaries.h says, locked while it lives, removed by a caught signal), gives it the
// owner, group, mode (set-user and set-group bits too) and extended attributes of old (as far as
// this process and the file system may) when old is given, flushes it to disk, names it (a file
// without a name until then, where the file system has them), asks beforeRename whether to go on
// (false: the temporary goes, errno is ECANCELED), renames it over target and flushes the
// folder, so that neither a kill nor a power loss leaves a cut or empty file. On failure target
// stays as it was and the temporary is removed; a kill before the rename can leave the temporary
// behind (see removeReplaceTemporaries). errno tells why it failed.
bool replaceFile(const std::string& target, std::string_view bytes, const struct stat* old,
    const std::function<bool()>& beforeRename = {});

// The regular files in target's folder named as replaceFile's temporaries for it.
std::vector<std::string> replaceTemporaries(const std::string& target);

// Removes replaceFile's temporaries for target left in its folder by killed processes (those no
// process holds). Returns how many it removed.
int removeReplaceTemporaries(const std::string& target);

} // namespace entiform
