// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "ProtectOptions.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace entiform {

// What one file gave: its output and its messages, which the caller writes in file order.
struct FileOutcome {
    std::string out; // the protected page (to standard output), or the lines of --check
    std::string err; // messages, each a line
    bool skipped = false; // not UTF-8, another encoding, binary or too large: left as it was
    bool failed = false; // could not be read or written
    std::size_t readable = 0; // --check: addresses a reference could protect, in text or values
    std::size_t notes = 0; // --check: addresses where no reference is decoded
};

// Protects or checks one file ("-" is standardInput) as the options say; in place, the file is
// rewritten only when something in it changes.
FileOutcome protectFile(const std::string& path, const ProtectOptions& options,
    std::FILE* standardInput, std::size_t maxBytes);

} // namespace entiform
