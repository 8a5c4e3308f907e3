// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The program's UTF-8 reader, fed in pieces the fuzzer cuts, and its writer against a decoder
// written from the Unicode Standard's table of well-formed sequences: the same acceptance, the
// same code points (those before an invalid byte included), the same offset and value of the
// first invalid byte. The same bytes read as scalar values check that every well-formed
// sequence is read back and written as the model writes it.
//
// Input: the piece sizes, then the text (see Pieces.h).
#include "Check.h"
#include "Pieces.h"
#include "Utf8Model.h"
#include "Utf8Sequence.h"
#include "Utf8Stream.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace entiform;

namespace {

std::u16string utf16(std::u32string_view points)
{
    std::u16string units;
    for (const char32_t c : points) {
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PiecedText input = piecedText(data, size);
    Utf8Stream reader;
    reader.begin();
    std::u32string points;
    bool valid = true;
    for (const std::string_view piece : input.pieces) {
        valid = reader.feed(piece, [&](char32_t c) { points += c; });
        if (!valid)
            break;
    }
    valid = valid && reader.end();

    const Utf8ModelResult expected = modelDecodeUtf8(input.text);
    FUZZ_CHECK(valid == !expected.invalidOffset.has_value());
    if (valid) {
        FUZZ_CHECK(utf16(points) == expected.text);
    } else {
        const std::size_t offset = *expected.invalidOffset;
        FUZZ_CHECK(reader.invalidOffset() == offset);
        FUZZ_CHECK(reader.invalidByte() == static_cast<unsigned char>(input.text[offset]));
        FUZZ_CHECK(utf16(points) == modelDecodeUtf8(input.text.substr(0, offset)).text);
    }

    // Every scalar value, written as well-formed UTF-8, is the model's bytes and reads back as
    // itself: each four bytes are one value, scaled into the code space and kept off the
    // surrogates.
    std::u32string scalars;
    std::string written;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::uint32_t c
            = (data[i] | data[i + 1] << 8 | data[i + 2] << 16 | std::uint32_t { data[i + 3] } << 24)
            % (0x110000 - 0x800);
        if (c >= 0xD800)
            c += 0x800;
        scalars += static_cast<char32_t>(c);
        char bytes[4];
        written.append(bytes, encodeUtf8Sequence(c, bytes));
    }
    FUZZ_CHECK(written == modelEncodeUtf8(utf16(scalars)));
    std::u32string readBack;
    reader.begin();
    FUZZ_CHECK(reader.feed(written, [&](char32_t c) { readBack += c; }) && reader.end());
    FUZZ_CHECK(readBack == scalars);
    return 0;
}
