// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "InfoOptions.h"

#include "EntiformConfig.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace entiform {

namespace {

// Printed as it stands by print(), which adds no line break, so the text has to end in its own.
const char kHelp[] = "Usage: entiform [--help | --version]\n"
                     "Opens the Entiform window, which turns any text into HTML numeric character\n"
                     "references (F1 decimal, F2 hexadecimal). It takes no other arguments.\n"
                     "\n"
                     "  --help     show this help and exit\n"
                     "  --version  show the version and exit\n"
                     "\n"
                     "The same encoder on the command line: entiform-encode (see its --help).\n";

// Gives 0 only when the text was both accepted and flushed. stdout may buffer it, so a full disk
// can show up at fflush alone and then gives 1.
int print(const std::string& text)
{
    const bool written = std::fputs(text.c_str(), stdout) >= 0;
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

std::optional<int> answerInfoOption(int argc, char** argv)
{
    // Starts after the program name and looks at every position, so "entiform x --version" still
    // prints the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return print(kHelp);
        if (std::strcmp(argv[i], "--version") == 0)
            return print(std::string("entiform ") + ENTIFORM_VERSION_STRING + "\n");
    }
    return std::nullopt;
}

} // namespace entiform
