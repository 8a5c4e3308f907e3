// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace entiform {

// The rules of well-formed UTF-8, kept inline for the readers' inner loops.

constexpr bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, or 0 for a byte that starts none (a continuation
// byte, C0, C1 or F5 to FF).
constexpr std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

struct Utf8ByteRange {
    unsigned char low;
    unsigned char high;
};

// For each lead byte, the range of the byte after it; empty for a byte that starts no
// sequence of two or more. The ranges exclude overlong forms (after C0, C1, E0, F0),
// surrogates (after ED) and values above U+10FFFF (after F4 and up).
inline constexpr auto kUtf8SecondByteRanges = [] {
    std::array<Utf8ByteRange, 256> ranges {};
    for (auto& range : ranges)
        range = { 0xFF, 0x00 };
    for (int lead = 0xC2; lead <= 0xF4; ++lead)
        ranges[lead] = { 0x80, 0xBF };
    ranges[0xE0] = { 0xA0, 0xBF };
    ranges[0xED] = { 0x80, 0x9F };
    ranges[0xF0] = { 0x90, 0xBF };
    ranges[0xF4] = { 0x80, 0x8F };
    return ranges;
}();

// Whether byte may follow lead as the second byte of a sequence.
constexpr bool isUtf8SecondByte(unsigned char lead, unsigned char byte)
{
    const Utf8ByteRange range = kUtf8SecondByteRanges[lead];
    return byte >= range.low && byte <= range.high;
}

// Whether byte may stand at position index (1 to 3) of a sequence begun by lead.
constexpr bool isUtf8FollowByte(unsigned char lead, std::size_t index, unsigned char byte)
{
    return index == 1 ? isUtf8SecondByte(lead, byte) : isUtf8Continuation(byte);
}

// The code point of a well-formed sequence of length 2 to 4 at p.
constexpr char32_t decodeUtf8Sequence(const unsigned char* p, std::size_t length)
{
    constexpr unsigned char kLeadMask[] = { 0, 0, 0x1F, 0x0F, 0x07 };
    char32_t value = p[0] & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (p[i] & 0x3Fu);
    return value;
}

// Writes a scalar value (not a surrogate) as UTF-8 at out: 1 to 4 bytes, their number returned.
constexpr std::size_t encodeUtf8Sequence(char32_t value, char* out)
{
    if (value < 0x80) {
        out[0] = static_cast<char>(value);
        return 1;
    }
    constexpr unsigned char kLeadBits[] = { 0, 0, 0xC0, 0xE0, 0xF0 };
    const std::size_t length = value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
    for (std::size_t i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (value & 0x3F));
        value >>= 6;
    }
    out[0] = static_cast<char>(kLeadBits[length] | value);
    return length;
}

// Appends the UTF-8 bytes of a code point (below 0x110000).
inline void appendUtf8(std::string& out, char32_t value)
{
    char bytes[4];
    out.append(bytes, encodeUtf8Sequence(value, bytes));
}

} // namespace entiform
