// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "SiteFiles.h"

#include <algorithm>
#include <filesystem>

namespace entiform {

namespace {

// Expands the given paths into one flat list of files, path by path, so the result follows the
// order of the arguments. Whatever is not found to be a directory, a missing path included, is
// listed without a check; only folders are walked and filtered by ending. A failed walk adds a
// message but keeps the files found before it, and a file reached by two paths is listed twice.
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
        // The name has to be longer than the suffix, so a file called just ".html" does not match.
        return name.size() > suffix.size() && name.ends_with(suffix);
    });
}

} // namespace

SiteFiles siteFiles(
    const std::vector<std::string>& paths, const std::vector<std::string>& extensions)
{
    namespace fs = std::filesystem;
    SiteFiles site;
    for (const std::string& path : paths) {
        std::error_code error;
        if (path == "-" || !fs::is_directory(path, error)) {
            site.files.push_back(path);
            continue;
        }
        std::vector<std::string> found;
        fs::recursive_directory_iterator it(path, fs::directory_options::none, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            // The link test is needed because is_regular_file follows links and would accept one
            // that points to a file.
            if (it->is_symlink(error) || !it->is_regular_file(error))
                continue;
            if (hasExtension(it->path(), extensions))
                found.push_back(it->path().string());
        }
        if (error)
            site.errors.push_back(path + ": " + error.message());
        // A directory walk has no defined order; sorting each folder by itself makes runs
        // repeatable and keeps the order of the arguments.
        std::sort(found.begin(), found.end());
        site.files.insert(site.files.end(), found.begin(), found.end());
    }
    return site;
}

} // namespace entiform
