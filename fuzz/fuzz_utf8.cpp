// UTF-8 reader and writer against a decoder written from the Unicode Standard's table of
// well-formed sequences: the same acceptance, the same units, the same offset of the first
// invalid byte. The same bytes read as scalar values check that every well-formed sequence is
// read, and read as UTF-16 units they check the writer.
#include "Check.h"
#include "Utf8.h"
#include "Utf8Model.h"

#include <cstdint>
#include <string_view>

using namespace entiform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Utf8DecodeResult result = decodeUtf8(bytes);
    const Utf8ModelResult expected = modelDecodeUtf8(bytes);
    FUZZ_CHECK(result.invalidOffset == expected.invalidOffset);
    FUZZ_CHECK(result.text == expected.text);
    if (!expected.invalidOffset)
        FUZZ_CHECK(encodeUtf8(result.text) == bytes);

    // Every scalar value, written as well-formed UTF-8, reads back as itself: each four bytes
    // are one value, scaled into the code space and kept off the surrogates.
    std::u16string scalars;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::uint32_t c
            = (data[i] | data[i + 1] << 8 | data[i + 2] << 16 | std::uint32_t { data[i + 3] } << 24)
            % (0x110000 - 0x800);
        if (c >= 0xD800)
            c += 0x800;
        if (c < 0x10000) {
            scalars += static_cast<char16_t>(c);
        } else {
            scalars += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            scalars += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    const Utf8DecodeResult wellFormed = decodeUtf8(modelEncodeUtf8(scalars));
    FUZZ_CHECK(!wellFormed.invalidOffset && wellFormed.text == scalars);

    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    FUZZ_CHECK(encodeUtf8(units) == modelEncodeUtf8(units));
    return 0;
}
