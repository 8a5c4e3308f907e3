// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <string>
#include <string_view>

namespace entiform {

// The temporaries replaceFile writes a file's new bytes to, beside it: ".NAME.entiform-XXXXXX",
// with NAME cut (at a character's start) so that the whole fits in a file name. The process that
// writes one holds a lock on it (flock) until it is renamed or removed.

// The name (without folder) of a file's temporary, with XXXXXX for its six unique characters.
std::string temporaryName(std::string_view fileName);

// Whether a file name is one of a temporary, of any file.
bool isTemporaryName(std::string_view fileName);

// Whether a file name is one of a temporary of the file named targetName.
bool isTemporaryNameOf(std::string_view fileName, std::string_view targetName);

// Removes a temporary left by a process that was killed: only a regular file of that name that
// no process holds. Returns whether it removed it.
bool removeLeftTemporary(const std::string& path);

// Temporaries in the making, removed should SIGTERM, SIGINT or SIGHUP end the process (the signal
// then ends it as it would have) once catchSignals was called. A slot holds at most one name at a
// time; the name's storage must live until it is taken out.
class LiveTemporaries {
public:
    // Catches the signals, once for the process.
    static void catchSignals();
    // Puts a temporary's name (NUL-terminated, for unlink) in; returns its slot, or -1 when all
    // are taken.
    static int add(const char* path);
    static void remove(int slot);
};

} // namespace entiform
