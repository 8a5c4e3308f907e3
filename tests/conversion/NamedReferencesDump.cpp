// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Prints the compiled table of named references, one entry a line: the name, a tab and the
// value's UTF-8 bytes in hexadecimal (values hold line breaks), in the table's order.
#include "NamedReferences.h"

#include <cstdio>

int main()
{
    for (const entiform::NamedReference& entry : entiform::namedReferences()) {
        std::printf("%.*s\t", static_cast<int>(entry.name.size()), entry.name.data());
        for (const char byte : entry.value)
            std::printf("%02x", static_cast<unsigned char>(byte));
        std::printf("\n");
    }
    return std::ferror(stdout) ? 1 : 0;
}
