// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Encoder and wrappers against a plain model of the rules, exactly, for every input: the
// encoding with and without "<br>", another radix, and all four wrappers.
//
// Input: one byte of options (bit 0 hexadecimal, bit 1 "<br>", bit 2 the text is made of the
// units below, one byte each, else of UTF-16 units, low byte first; the rest another radix to
// try), then the text.
#include "Check.h"
#include "EncodeReferences.h"
#include "EncoderModel.h"
#include "ReferenceDecoder.h"
#include "WrapEncoded.h"

#include <cstdint>
#include <iterator>
#include <string>

using namespace entiform;

namespace {

// Whether the HTML reading of the references gives back every unit: not for NUL, C1 controls
// and lone surrogates.
bool readsBack(const std::u16string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u == 0 || (u >= 0x80 && u <= 0x9F) || (u >= 0xDC00 && u <= 0xDFFF))
            return false;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        }
    }
    return true;
}

// Units whose encoding has its own rule or a boundary, for inputs made of them.
constexpr char16_t kUnits[]
    = { u'\r', u'\n', 0, u'A', 0x7F, 0x80, 0x9F, 0xA0, 0x3042, 0x8000, 0xD7FF, 0xD800, 0xDBFF,
          0xDC00, 0xDFFF, 0xE000, 0xFFFF, 9, 99, 100, 9999, 10000, 0xFFF, 0x1000 };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::int16_t radix = data[0] & 1 ? 16 : 10;
    const bool br = data[0] & 2;
    const std::int16_t otherRadix = data[0] >> 3;
    std::u16string text;
    if (data[0] & 4) {
        for (std::size_t i = 1; i < size; ++i)
            text += kUnits[data[i] % std::size(kUnits)];
    } else {
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    }

    const std::u16string expected = modelEncode(text, radix, br);
    const std::u16string encoded = EncodeReferences(text, radix, br);
    FUZZ_CHECK(encoded == expected);
    // The length pass and the write agree, into a buffer with exactly the room they ask for
    // (the fuzz build checks every store against that room).
    const std::size_t length = encodedTextLength(text, radix, br);
    FUZZ_CHECK(length == expected.size());
    std::u16string buffer(length + kEncodeSlackUnits, u'?');
    FUZZ_CHECK(encodeReferencesInto(text, radix, br, buffer.data(), buffer.size()) == length);
    FUZZ_CHECK(EncodeReferences(text, radix, !br) == modelEncode(text, radix, !br));
    FUZZ_CHECK(EncodeReferences(text, otherRadix, br) == modelEncode(text, otherRadix, br));

    // The model itself: read as HTML, its references give the text back.
    if (readsBack(text))
        FUZZ_CHECK(decodeReferences(expected, br) == text);

    for (std::int16_t item = 1; item <= 4; ++item)
        FUZZ_CHECK(WrapEncoded(encoded, item, radix) == modelWrap(expected, item, radix));
    return 0;
}
