// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace entiform {

// Pages larger than this are skipped.
inline constexpr std::size_t kMaxPageBytes = std::size_t { 256 } << 20;

struct PageRead {
    enum class Outcome { Read, TooLarge, Failed, NotRegular } outcome;
    std::string bytes;
    std::string error; // for Failed: why, as strerror says it
    struct stat status { }; // of the file read: its mode and owner go to its new contents
};

// Reads a whole file (a regular file or whatever it names, such as a pipe); one larger than
// maxBytes is not read. With regularOnly, what is not a regular file (after symbolic links) is
// not opened: NotRegular.
PageRead readPage(
    const std::string& path, std::size_t maxBytes = kMaxPageBytes, bool regularOnly = false);
// Reads all of a stream.
PageRead readPage(std::FILE* stream, std::size_t maxBytes = kMaxPageBytes);

// Replaces a file's contents without ever leaving it cut, as the settings file is replaced
// (FileReplace.h): the bytes go to a new file beside it, which takes the old one's mode, owner
// and extended attributes as far as it may, reaches the disk and is renamed over it. A symbolic
// link is written through to the file it names. original is the status the file was read with.
// Returns an empty text or what failed.
std::string replaceFile(
    const std::string& path, std::string_view bytes, const struct stat& original);

} // namespace entiform
