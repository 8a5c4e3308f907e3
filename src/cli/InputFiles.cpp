/*
 * Loads one complete input into a string as raw bytes. readInput takes the caller's stream for "-"
 * or opens the file in binary mode, and both go through readStream. An error message is built only
 * after a failed open or read.
 */
#include "InputFiles.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kStandardInputName = "<stdin>";

bool readStream(std::FILE* stream, std::string& bytes, int& errorNumber)
{
    char buffer[1 << 16];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        bytes.append(buffer, count);
    if (std::ferror(stream)) {
        // Saved at once, because the fclose in readInput may change errno before the message is
        // made.
        errorNumber = errno;
        return false;
    }
    return true;
}

} // namespace

std::string inputDisplayName(const std::string& path)
{
    return path == "-" ? kStandardInputName : path;
}

bool readInput(
    const std::string& path, std::FILE* standardInput, std::string& bytes, std::string& error)
{
    // Earlier content is dropped even when the open fails; after a read error, bytes holds what
    // came before it.
    bytes.clear();
    int errorNumber = 0;
    if (path == "-") {
        if (readStream(standardInput, bytes, errorNumber))
            return true;
        error
            = std::string("cannot read ") + kStandardInputName + ": " + std::strerror(errorNumber);
        return false;
    }

    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    const bool ok = readStream(file, bytes, errorNumber);
    std::fclose(file);
    if (!ok)
        error = "cannot read '" + path + "': " + std::strerror(errorNumber);
    return ok;
}
