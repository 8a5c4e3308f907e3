// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ProtectCommand.h"

#include <cstdio>
#include <string>
#include <vector>

// Passes the arguments after the program name, with the standard streams, to runProtectCommand and
// returns its exit status.
int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return entiform::runProtectCommand(arguments, { stdin, stdout, stderr });
}
