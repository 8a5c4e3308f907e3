/*
 * Converts whole texts between UTF-8 and UTF-16, keeping no state between calls. Decoding is a
 * single strict pass: ASCII is widened, eight bytes at a time where possible, and other sequences
 * are checked before they are decoded; the first bad one discards the text and gives its offset.
 * Encoding walks the code points twice, first to add up their lengths and then to write them, so
 * the result is allocated at its final size.
 */
#include "Utf8.h"

#include "Utf16.h"
#include "Utf8Sequence.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace entiform {

namespace {

// Length of a well-formed sequence at p, or 0 when none starts there.
std::size_t sequenceLength(const unsigned char* p, std::size_t available)
{
    const std::size_t length = utf8SequenceLength(p[0]);
    // A length of 0 or 1 is no multi-byte sequence; the caller has already dealt with ASCII.
    // Testing available first keeps the loop from reading past the end.
    if (length < 2 || available < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isUtf8FollowByte(p[0], i, p[i]))
            return 0;
    }
    return length;
}

// Yields the code points of a text, a lone surrogate as U+FFFD.
template <typename Visit> void forEachCodePoint(std::u16string_view text, Visit visit)
{
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t unit = text[i];
        if (!isSurrogate(unit)) {
            visit(char32_t { unit });
        } else if (isHighSurrogate(unit) && i + 1 < n && isLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600; the low unit is then
            // skipped.
            visit(combineSurrogates(unit, text[i + 1]));
            ++i;
        } else {
            visit(char32_t { 0xFFFD });
        }
    }
}

std::size_t utf8Length(char32_t value)
{
    return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 bytes of a code point at out; returns their count.
std::size_t writeUtf8(char32_t value, char* out)
{
    const std::size_t count = utf8Length(value);
    if (count == 1) {
        *out = static_cast<char>(value);
        return 1;
    }
    static constexpr unsigned char kLeadBits[] = { 0, 0, 0xC0, 0xE0, 0xF0 };
    // Fills from the last byte, six bits at a time, until the remaining bits fit the lead byte:
    // U+20AC gives AC, then 82, then E2.
    for (std::size_t i = count - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (value & 0x3F));
        value >>= 6;
    }
    out[0] = static_cast<char>(kLeadBits[count] | value);
    return count;
}

} // namespace

Utf8DecodeResult decodeUtf8(std::string_view bytes)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    // One unit per byte is always enough: two or three bytes make one unit, and four make two.
    std::u16string text(bytes.size(), u'\0');
    char16_t* out = text.data();

    const unsigned char* p = begin;
    while (p != end) {
        if (end - p >= 8) {
            // Eight ASCII bytes at a time.
            std::uint64_t block;
            // memcpy because p may be unaligned. The mask tests the top bit of every byte, so byte
            // order does not matter.
            std::memcpy(&block, p, sizeof block);
            if ((block & 0x8080808080808080u) == 0) {
                for (int i = 0; i < 8; ++i)
                    *out++ = p[i];
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            *out++ = *p++;
            continue;
        }
        const std::size_t length = sequenceLength(p, static_cast<std::size_t>(end - p));
        if (length == 0)
            return { {}, static_cast<std::size_t>(p - begin) };
        const char32_t value = decodeUtf8Sequence(p, length);
        p += length;
        // From 0x10000 on, a pair is needed: U+1F600 gives D800 + 3D and DC00 + 200. The low ten
        // bits need no subtraction, as 0x10000 has none set.
        if (value < 0x10000) {
            *out++ = static_cast<char16_t>(value);
        } else {
            *out++ = static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return { std::move(text), std::nullopt };
}

std::string encodeUtf8(std::u16string_view text)
{
    std::size_t length = 0;
    forEachCodePoint(text, [&](char32_t value) { length += utf8Length(value); });

    std::string result(length, '\0');
    char* out = result.data();
    // Has to yield the same code points as the first pass, or the writes would not fit the length.
    forEachCodePoint(text, [&](char32_t value) { out += writeUtf8(value, out); });
    return result;
}

void appendUtf8(std::string& out, char32_t c)
{
    char bytes[4];
    out.append(bytes, writeUtf8(c, bytes));
}

} // namespace entiform
