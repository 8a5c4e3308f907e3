// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace entiform {

// Messages of entiform-encode on standard error, each on a line of its own after the
// program's name.
void printError(std::FILE* err, const std::string& message);
void printInvalidUtf8(
    std::FILE* err, const std::string& inputName, std::size_t offset, unsigned char byte);
void printWriteError(std::FILE* err, int errorNumber);

} // namespace entiform
