// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "CommandStreams.h"
#include "PageFile.h"

#include <cstddef>
#include <string>
#include <vector>

namespace entiform {

// Exit statuses of entiform-protect.
enum ProtectExitStatus : int {
    ProtectExitSuccess = 0, // done, or nothing to protect
    ProtectExitFound = 1, // --check found addresses, or files were skipped
    ProtectExitError = 2, // a wrong command line, or a file that could not be read or written
};

// Runs entiform-protect with the arguments that follow the program name and returns its exit
// status. Pages larger than maxBytes are skipped.
int runProtectCommand(const std::vector<std::string>& arguments, const CommandStreams& streams,
    std::size_t maxBytes = kMaxPageBytes);

} // namespace entiform
