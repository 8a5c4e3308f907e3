// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <string>
#include <vector>

namespace entiform {

struct ProcessResult {
    int exitStatus = -1; // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs a program in a working directory with the arguments, feeds it input on standard input
// and collects its standard output and error until it ends.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
    const std::string& input, const std::string& workingDirectory);

} // namespace entiform
