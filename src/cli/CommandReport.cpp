// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "CommandReport.h"

#include <cstring>

namespace entiform {

namespace {

constexpr const char* kProgram = "entiform-encode";

} // namespace

// The message goes in as an argument of %s, so a percent sign in a file name is printed as it is.
void printError(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "%s: %s\n", kProgram, message.c_str());
}

void printInvalidUtf8(
    std::FILE* err, const std::string& inputName, std::size_t offset, unsigned char byte)
{
    // The longest detail is 56 characters, with a 20-digit offset, plus the terminator. The input
    // name has no such limit, as it is joined on as a string.
    char detail[64];
    std::snprintf(detail, sizeof detail, "invalid UTF-8 at byte offset %zu (0x%02X)", offset,
        static_cast<unsigned>(byte));
    printError(err, inputName + ": " + detail);
}

void printWriteError(std::FILE* err, int errorNumber)
{
    printError(err, std::string("cannot write the output: ") + std::strerror(errorNumber));
}

} // namespace entiform
