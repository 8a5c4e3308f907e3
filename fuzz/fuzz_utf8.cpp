// UTF-8 reader and writer against a decoder written from the Unicode Standard's table of
// well-formed sequences: the same acceptance, the same units, the same offset of the first
// invalid byte. The same bytes read as UTF-16 units check the writer.
#include "Check.h"
#include "Utf8.h"
#include "Utf8Model.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Utf8DecodeResult result = decodeUtf8(bytes);
    const Utf8ModelResult expected = modelDecodeUtf8(bytes);
    FUZZ_CHECK(result.invalidOffset == expected.invalidOffset);
    FUZZ_CHECK(result.text == expected.text);
    if (!expected.invalidOffset)
        FUZZ_CHECK(encodeUtf8(result.text) == bytes);

    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    FUZZ_CHECK(encodeUtf8(units) == modelEncodeUtf8(units));
    return 0;
}
