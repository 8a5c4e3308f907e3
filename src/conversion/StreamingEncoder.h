// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "ReferenceMix.h"
#include "Utf8Stream.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace entiform {

struct ByteReferenceTable;

// Turns UTF-8 text into references, ASCII bytes in and out, fed in pieces of any size: the
// output is the same wherever the pieces are cut, also inside a sequence or between CR and LF.
// Every line break of the text (LF, CR LF or a lone CR) is written as CR LF, with "<br>" in
// front when lineBreakFlag is set; every other character as one reference to its code point,
// in the radix (10 or 16) or, with a mix, in a radix chosen for each reference.
class StreamingEncoder {
public:
    StreamingEncoder(
        std::int16_t radix, bool lineBreakFlag, std::optional<ReferenceMix> mix = std::nullopt);

    // The most bytes encode writes for a piece of size bytes.
    static constexpr std::size_t maxOutput(std::size_t size) { return 6 * size + 16; }

    // Starts an input (a file) whose byte offsets begin at startOffset. A line break may begin
    // at the end of one input and end at the start of the next.
    void beginInput(std::size_t startOffset = 0);

    // Encodes the next piece of the input to out, which has room for maxOutput(bytes.size())
    // bytes, and returns the bytes written; nullopt at an invalid byte (see invalidOffset).
    std::optional<std::size_t> encode(std::string_view bytes, char* out);

    // Ends the input; false when it stops inside a sequence.
    bool endInput() { return m_reader.end(); }

    std::size_t invalidOffset() const { return m_reader.invalidOffset(); }
    unsigned char invalidByte() const { return m_reader.invalidByte(); }

    // The mix as it stands after what was encoded.
    const std::optional<ReferenceMix>& mix() const { return m_mix; }

private:
    template <bool Mixed> std::optional<std::size_t> run(std::string_view bytes, char* out);

    int m_radix;
    const ByteReferenceTable* m_table; // of the radix
    const ByteReferenceTable* m_decimal; // both only with a mix
    const ByteReferenceTable* m_hexadecimal;
    std::string_view m_lineBreak;
    std::optional<ReferenceMix> m_mix;
    bool m_afterCr = false; // the last character was a CR, so an LF now ends the same break
    Utf8Stream m_reader;
};

} // namespace entiform
