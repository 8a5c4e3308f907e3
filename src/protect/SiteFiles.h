// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <string>
#include <vector>

namespace entiform {

struct SiteFiles {
    std::vector<std::string> files; // in the order given, each folder's in name order
    // Symbolic links inside folders to files whose names end in an extension; in files too
    // when the walk reads through them.
    std::vector<std::string> links;
    std::vector<std::string> folderLinks; // symbolic links inside folders to folders
    // With readLinks (for --check), the site's other text files (see TextFileCheck.h).
    std::vector<std::string> texts;
    // Regular files named as -i's temporaries (see ReplaceTemporaries.h).
    std::vector<std::string> temporaries;
    // FIFOs, devices and sockets whose names end in an extension, which are never opened.
    std::vector<std::string> special;
    // "PATH: cannot read the folder: why" for each folder that could not be read
    std::vector<std::string> errors;
};

// The files the paths name: a file as it is, a folder's files (all of its subfolders too) whose
// names end in "." and one of the extensions (any case). Symbolic links inside folders are
// not followed; with readLinks, those to files are read as files. A subfolder that cannot be
// read is an error of its own, and the walk goes on.
SiteFiles siteFiles(const std::vector<std::string>& paths,
    const std::vector<std::string>& extensions, bool readLinks = false);

} // namespace entiform
