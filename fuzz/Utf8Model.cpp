// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "Utf8Model.h"

#include <cstdint>

namespace entiform {

namespace {

// Decodes UTF-8 by looking up each sequence in a table of byte ranges, and encodes UTF-16 as UTF-8
// by plain bit arithmetic. modelDecodeUtf8 tries the rows at the current offset through matches,
// builds the code point from the row that fits and passes it to appendUtf16. modelEncodeUtf8 joins
// surrogate pairs and passes each code point to appendUtf8. Validation sits in the table alone, so
// the arithmetic after a match needs no checks.
struct ByteRange {
    std::uint8_t low;
    std::uint8_t high;
};

// Only the first length entries of bytes count; matches never reads the others.
struct Row {
    int length;
    ByteRange bytes[4];
};

// The Unicode Standard, table 3-7, "Well-Formed UTF-8 Byte Sequences".
constexpr Row kRows[] = {
    { 1, { { 0x00, 0x7F } } }, // U+0000..U+007F
    { 2, { { 0xC2, 0xDF }, { 0x80, 0xBF } } }, // U+0080..U+07FF
    { 3, { { 0xE0, 0xE0 }, { 0xA0, 0xBF }, { 0x80, 0xBF } } }, // U+0800..U+0FFF
    { 3, { { 0xE1, 0xEC }, { 0x80, 0xBF }, { 0x80, 0xBF } } }, // U+1000..U+CFFF
    { 3, { { 0xED, 0xED }, { 0x80, 0x9F }, { 0x80, 0xBF } } }, // U+D000..U+D7FF
    { 3, { { 0xEE, 0xEF }, { 0x80, 0xBF }, { 0x80, 0xBF } } }, // U+E000..U+FFFF
    { 4, { { 0xF0, 0xF0 }, { 0x90, 0xBF }, { 0x80, 0xBF }, { 0x80, 0xBF } } }, // U+10000..U+3FFFF
    { 4, { { 0xF1, 0xF3 }, { 0x80, 0xBF }, { 0x80, 0xBF }, { 0x80, 0xBF } } }, // U+40000..U+FFFFF
    { 4, { { 0xF4, 0xF4 }, { 0x80, 0x8F }, { 0x80, 0xBF }, { 0x80, 0xBF } } }, // ..U+10FFFF
};

bool matches(const Row& row, std::string_view bytes, std::size_t at)
{
    // Needs at <= bytes.size(), or the subtraction wraps. A sequence cut short matches no row: a
    // final E3 81 leaves 2 bytes where 3 are needed.
    if (bytes.size() - at < static_cast<std::size_t>(row.length))
        return false;
    for (int i = 0; i < row.length; ++i) {
        // Where char is signed, 0xC2 would compare as negative without the cast and fall below
        // every lower bound.
        const auto byte = static_cast<std::uint8_t>(bytes[at + i]);
        if (byte < row.bytes[i].low || byte > row.bytes[i].high)
            return false;
    }
    return true;
}

void appendUtf16(std::u16string& out, std::uint32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

// Does not check for surrogates, which would come out as ill-formed bytes; modelEncodeUtf8
// replaces lone ones first.
void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

Utf8ModelResult modelDecodeUtf8(std::string_view bytes)
{
    Utf8ModelResult result;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const Row* found = nullptr;
        // The lead byte ranges do not overlap, so at most one row matches and their order does not
        // matter.
        for (const Row& row : kRows) {
            if (matches(row, bytes, at)) {
                found = &row;
                break;
            }
        }
        if (!found)
            return { {}, at };
        // The lead byte keeps 7, 5, 4 or 3 bits; every other byte 6.
        const int leadBits[] = { 0, 7, 5, 4, 3 };
        // For E3 81 82 the lead keeps 3, then 3 * 64 + 1 = 193 and 193 * 64 + 2 = 12354, which is
        // U+3042.
        std::uint32_t c
            = static_cast<std::uint8_t>(bytes[at]) & ((1u << leadBits[found->length]) - 1);
        for (int i = 1; i < found->length; ++i)
            c = c * 64 + (static_cast<std::uint8_t>(bytes[at + i]) - 0x80);
        appendUtf16(result.text, c);
        at += found->length;
    }
    return result;
}

std::string modelEncodeUtf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. The low half is then
            // skipped, or it would be written again as U+FFFD.
            appendUtf8(out, 0x10000 + (unit - 0xD800) * 0x400 + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace entiform
