// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// --decode's decoder against a plain decoder of its own: the same text for any input, cut into
// pieces anywhere the fuzzer chooses; invalid UTF-8 refused where the model reader refuses it;
// and at no time a part of a character written, so that invalid input never leaves one behind.
//
// Input: the piece sizes, then the text (see Pieces.h).
#include "Check.h"
#include "HtmlReferenceOracle.h"
#include "Pieces.h"
#include "StreamingDecoder.h"
#include "Utf8Model.h"

#include <cstdint>
#include <string>

using namespace entiform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PiecedText input = piecedText(data, size);
    StreamingDecoder decoder;
    decoder.beginInput();
    std::string decoded;
    bool valid = true;
    for (const std::string_view piece : input.pieces) {
        const std::size_t before = decoded.size();
        valid = decoder.decode(piece, decoded);
        // Whole characters each time, and nothing at all of a piece found invalid.
        FUZZ_CHECK(!modelDecodeUtf8(std::string_view(decoded).substr(before)).invalidOffset);
        FUZZ_CHECK(valid || decoded.size() == before);
        if (!valid)
            break;
    }
    valid = valid && decoder.endInput();

    const Utf8ModelResult whole = modelDecodeUtf8(input.text);
    FUZZ_CHECK(valid == !whole.invalidOffset.has_value());
    if (!valid) {
        FUZZ_CHECK(decoder.invalidOffset() == *whole.invalidOffset);
        return 0;
    }
    decoder.finish(decoded);
    FUZZ_CHECK(decoded == decodeHtmlReferences(input.text));
    return 0;
}
