// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace entiform {

struct CommandResult {
    int status;
    std::string out;
    std::string err;
};

// Runs a command of this process with temporary files for its standard streams: input on its
// standard input; what it writes to the other two comes back with its exit status.
CommandResult runCaptured(const std::string& input,
    const std::function<int(std::FILE* in, std::FILE* out, std::FILE* err)>& command);

} // namespace entiform
