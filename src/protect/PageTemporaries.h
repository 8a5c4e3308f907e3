// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <string>
#include <string_view>

namespace entiform {

// The temporaries -i writes a page's new bytes to, beside it: ".NAME.entiform-XXXXXX", with NAME
// cut (at a character's start) so that the whole fits in a file name. The run that writes one
// holds a lock on it (flock) until it is renamed or removed.

// The name (without folder) of a page's temporary, with mkstemp's XXXXXX.
std::string temporaryName(std::string_view pageName);

// Whether a file name is one of a temporary.
bool isTemporaryName(std::string_view fileName);

// Removes a temporary left by a run that was killed: only a regular file of that name that no
// run holds. Returns whether it removed it.
bool removeLeftTemporary(const std::string& path);

// Temporaries in the making, removed should SIGTERM, SIGINT or SIGHUP end the run (the signal
// then ends it as it would have). A slot holds at most one name at a time; the name's storage
// must live until it is taken out.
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
