// entiform_cli_text_writer BYTES FILE: writes exactly BYTES bytes of the benchmarks' mixed text
// (Japanese, ASCII addresses, CR LF lines, now and then an emoji) as UTF-8, cut before a
// character that would not fit.
#include "MixedText.h"
#include "Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BYTES FILE\n", argv[0]);
        return 2;
    }
    const std::size_t bytes = std::strtoull(argv[1], nullptr, 10);
    // Every unit takes at least one byte, so this many units make enough bytes.
    std::string utf8 = encodeUtf8(makeMixedText(bytes));
    std::size_t size = bytes;
    while (
        size > 0 && size < utf8.size() && (static_cast<unsigned char>(utf8[size]) & 0xC0) == 0x80)
        --size;
    utf8.resize(size);
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file || std::fwrite(utf8.data(), 1, utf8.size(), file) != utf8.size()
        || std::fclose(file) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
