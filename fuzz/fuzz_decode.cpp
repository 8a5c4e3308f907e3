// --decode's decoder against a plain decoder of its own: the same text for any input, cut into
// pieces anywhere; invalid UTF-8 refused where the whole-text reader refuses it.
#include "Check.h"
#include "HtmlReferenceOracle.h"
#include "StreamingDecoder.h"
#include "Utf8.h"

#include <cstdint>
#include <string>

using namespace entiform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t step = 1 + data[0] % 64; // piece size
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    StreamingDecoder decoder;
    decoder.beginInput();
    std::string decoded;
    bool valid = true;
    for (std::size_t at = 0; valid && at < text.size(); at += step)
        valid = decoder.decode(text.substr(at, step), decoded);
    valid = valid && decoder.endInput();

    const Utf8DecodeResult whole = decodeUtf8(text);
    FUZZ_CHECK(valid == !whole.invalidOffset.has_value());
    if (!valid) {
        FUZZ_CHECK(decoder.invalidOffset() == *whole.invalidOffset);
        return 0;
    }
    decoder.finish(decoded);
    FUZZ_CHECK(decoded == decodeHtmlReferences(text));
    return 0;
}
