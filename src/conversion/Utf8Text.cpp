// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "Utf8Text.h"

#include "Utf16.h"
#include "Utf8Sequence.h"
#include "Utf8Stream.h"

namespace entiform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Appends one code point as one or two UTF-16 units. Above 0xFFFF it takes a pair: 0x1F600 less
// 0x10000 is 0xF600, whose upper bits 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00.
void appendUtf16(std::u16string& out, char32_t value)
{
    if (value < 0x10000) {
        out.push_back(static_cast<char16_t>(value));
        return;
    }
    value -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
}

} // namespace

std::string utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    char bytes[4];
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t value = text[i];
        // The length test comes before text[i + 1] is read, so a high surrogate at the very end
        // falls through to the replacement.
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            value = combineSurrogates(text[i], text[i + 1]);
            ++i;
        } else if (isSurrogate(text[i])) {
            value = kReplacement;
        }
        out.append(bytes, encodeUtf8Sequence(value, bytes));
    }
    return out;
}

std::u16string utf16FromUtf8(std::string_view bytes)
{
    std::u16string out;
    // Enough for the whole result: no UTF-8 sequence yields more units than it has bytes, and a
    // bad byte yields one.
    out.reserve(bytes.size());
    Utf8Stream stream;
    std::size_t offset = 0;
    while (true) {
        stream.begin(offset);
        const auto append = [&out](char32_t value) { appendUtf16(out, value); };
        if (stream.feed(bytes.substr(offset), append)) {
            // The input ended inside a sequence; each of its bytes gets its own U+FFFD.
            out.append(stream.pendingLength(), static_cast<char16_t>(kReplacement));
            return out;
        }
        // Replace the byte at which no well-formed sequence starts and read on after it.
        appendUtf16(out, kReplacement);
        // If the bad byte was the last one, offset equals the size; substr then gives an empty
        // view instead of throwing.
        offset = stream.invalidOffset() + 1;
    }
}

} // namespace entiform
