// entiform_mixed_text_writer BYTES FILE: writes the benchmark text of BYTES bytes of UTF-16
// (BYTES / 2 units) to FILE as UTF-8.
#include "MixedText.h"
#include "Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace entiform;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BYTES FILE\n", argv[0]);
        return 2;
    }
    const std::size_t bytes = std::strtoull(argv[1], nullptr, 10);
    const std::string utf8 = encodeUtf8(makeMixedText(bytes / 2));
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file || std::fwrite(utf8.data(), 1, utf8.size(), file) != utf8.size()
        || std::fclose(file) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
