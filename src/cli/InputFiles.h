#pragma once

#include <cstdio>
#include <string>

// The name of an input in messages: "<stdin>" for "-", else the path as given.
std::string inputDisplayName(const std::string& path);

// Reads a whole file, or the whole of standardInput for "-". On failure returns false and sets
// error to a message that names the file and the reason.
bool readInput(
    const std::string& path, std::FILE* standardInput, std::string& bytes, std::string& error);
