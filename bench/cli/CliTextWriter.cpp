// entiform_cli_text_writer BYTES FILE: writes exactly BYTES bytes of the benchmarks' mixed text
// (Japanese, ASCII addresses, CR LF lines, now and then an emoji) as UTF-8, cut before a
// character that would not fit.
#include "MixedText.h"
#include "Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace entiform;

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
    std::ofstream file(argv[2], std::ios::binary);
    file.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
