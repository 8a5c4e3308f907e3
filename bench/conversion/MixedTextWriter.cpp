// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// entiform_mixed_text_writer [--utf8] BYTES FILE: writes the benchmarks' mixed text (Japanese,
// ASCII addresses, CR LF lines, now and then an emoji) to FILE as UTF-8. BYTES counts UTF-16
// (BYTES / 2 units, the texts the encoder benchmark encodes); with --utf8 the file holds exactly
// BYTES bytes, cut before a character that would not fit.
#include "MixedText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace entiform;

namespace {

// The first size bytes of utf8 at most, ending on a character boundary.
std::size_t wholeCharacters(const std::string& utf8, std::size_t size)
{
    while (
        size > 0 && size < utf8.size() && (static_cast<unsigned char>(utf8[size]) & 0xC0) == 0x80)
        --size;
    return size;
}

} // namespace

int main(int argc, char** argv)
{
    const bool utf8Bytes = argc == 4 && std::strcmp(argv[1], "--utf8") == 0;
    if (argc != 3 && !utf8Bytes) {
        std::fprintf(stderr, "usage: %s [--utf8] BYTES FILE\n", argv[0]);
        return 2;
    }
    const char* const* args = argv + (utf8Bytes ? 2 : 1);
    const std::size_t bytes = std::strtoull(args[0], nullptr, 10);
    // Every unit takes at least one byte, so BYTES units make enough bytes for --utf8.
    std::string text = mixedTextAsUtf8(makeMixedText(utf8Bytes ? bytes : bytes / 2));
    if (utf8Bytes)
        text.resize(wholeCharacters(text, bytes));
    std::FILE* file = std::fopen(args[1], "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size()
        || std::fclose(file) != 0) {
        std::perror(args[1]);
        return 1;
    }
    return 0;
}
