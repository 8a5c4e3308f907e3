// UTF-8 reader: any bytes either decode and encode back to the same bytes, or are refused at
// the offset of the first bad byte, before which everything decodes.
#include "Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Utf8DecodeResult result = decodeUtf8(bytes);
    if (!result.invalidOffset) {
        check(encodeUtf8(result.text) == bytes);
        return 0;
    }
    const std::size_t offset = *result.invalidOffset;
    check(offset < size);
    const Utf8DecodeResult prefix = decodeUtf8(bytes.substr(0, offset));
    check(!prefix.invalidOffset);
    check(encodeUtf8(prefix.text) == bytes.substr(0, offset));
    return 0;
}
