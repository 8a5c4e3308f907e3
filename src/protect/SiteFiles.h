// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <string>
#include <vector>

namespace entiform {

struct SiteFiles {
    std::vector<std::string> files; // in the order given, each folder's in name order
    std::vector<std::string> errors; // "PATH: why" for each path that could not be walked
};

// The files the paths name: a file as it is, a folder's files (all of its subfolders too) whose
// names end in "." and one of the extensions (any case). Symbolic links inside folders are
// not followed.
SiteFiles siteFiles(
    const std::vector<std::string>& paths, const std::vector<std::string>& extensions);

} // namespace entiform
