// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "SiteFiles.h"

#include "ReplaceTemporaries.h"
#include "TextFileCheck.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace entiform {

namespace {

// Sorts what the given paths name into the lists of a SiteFiles, without opening a file. A path
// that is no folder goes straight to files; a folder is walked with a stack, its finds gathered in
// local lists, sorted, and appended before the next path, which keeps the order of the paths.
// Links to folders, temporaries and errors go directly into the result.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; });
    return text;
}

bool hasExtension(const std::filesystem::path& file, const std::vector<std::string>& extensions)
{
    const std::string name = lower(file.filename().string());
    return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& extension) {
        const std::string suffix = "." + lower(extension);
        // The dot is part of the suffix, so "a.xhtml" does not match "html", and a file named just
        // ".html" has no name before its ending and does not count.
        return name.size() > suffix.size() && name.ends_with(suffix);
    });
}

} // namespace

SiteFiles siteFiles(const std::vector<std::string>& paths,
    const std::vector<std::string>& extensions, bool readLinks)
{
    namespace fs = std::filesystem;
    SiteFiles site;
    for (const std::string& path : paths) {
        std::error_code error;
        // is_directory follows links, so a link given as a path is walked when it leads to a
        // folder. A path that does not exist stays in files, for its reader to report.
        if (path == "-" || !fs::is_directory(path, error)) {
            site.files.push_back(path);
            continue;
        }
        std::vector<std::string> found;
        std::vector<std::string> links;
        std::vector<std::string> special;
        std::vector<std::string> texts;
        std::vector<fs::path> folders { path };
        while (!folders.empty()) {
            const fs::path folder = std::move(folders.back());
            folders.pop_back();
            // Sets or clears error for this folder alone, so one that cannot be read ends only its
            // own loop.
            fs::directory_iterator it(folder, error);
            for (; !error && it != fs::directory_iterator(); it.increment(error)) {
                const fs::directory_entry& entry = *it;
                std::error_code statusError;
                // The status of the link itself: a linked folder is never pushed, so links that
                // form a circle cannot keep the walk going.
                const fs::file_status status = entry.symlink_status(statusError);
                if (fs::is_directory(status)) {
                    folders.push_back(entry.path());
                } else if (fs::is_symlink(status)) {
                    if (fs::is_directory(entry.status(statusError)))
                        site.folderLinks.push_back(entry.path().string());
                    else if (hasExtension(entry.path(), extensions))
                        links.push_back(entry.path().string());
                } else if (fs::is_regular_file(status)
                    && isTemporaryName(entry.path().filename().string())) {
                    // Tested before the extensions, so a temporary never counts as a page,
                    // whatever its ending.
                    site.temporaries.push_back(entry.path().string());
                } else if (hasExtension(entry.path(), extensions)) {
                    (fs::is_regular_file(status) ? found : special)
                        .push_back(entry.path().string());
                } else if (readLinks && fs::is_regular_file(status)
                    && isSiteTextName(entry.path().filename().string())) {
                    texts.push_back(entry.path().string());
                }
            }
            if (error)
                site.errors.push_back(
                    folder.string() + ": cannot read the folder: " + error.message());
        }
        std::sort(links.begin(), links.end());
        std::sort(special.begin(), special.end());
        // Links join before the sort, to stand among the files in name order.
        if (readLinks)
            found.insert(found.end(), links.begin(), links.end());
        std::sort(found.begin(), found.end());
        site.files.insert(site.files.end(), found.begin(), found.end());
        site.links.insert(site.links.end(), links.begin(), links.end());
        site.special.insert(site.special.end(), special.begin(), special.end());
        std::sort(texts.begin(), texts.end());
        site.texts.insert(site.texts.end(), texts.begin(), texts.end());
    }
    // Sorted once over all paths, as these were not gathered for each path.
    std::sort(site.folderLinks.begin(), site.folderLinks.end());
    std::sort(site.errors.begin(), site.errors.end());
    return site;
}

} // namespace entiform
