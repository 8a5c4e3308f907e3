// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "StreamingEncoder.h"

#include "ByteReferenceTable.h"
#include "ReferenceFormat.h"

#include <cstring>

namespace entiform {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kMarkedLineBreak = "<br>\r\n";

} // namespace

// Any radix other than 16 is taken as 10. The two tables for a mix are fetched here once, so that
// run only has to pick a pointer for each reference.
StreamingEncoder::StreamingEncoder(
    std::int16_t radix, bool lineBreakFlag, std::optional<ReferenceMix> mix)
    : m_radix(radix == 16 ? 16 : 10)
    , m_table(byteReferenceTable(static_cast<std::int16_t>(m_radix)))
    , m_decimal(mix ? byteReferenceTable(10) : nullptr)
    , m_hexadecimal(mix ? byteReferenceTable(16) : nullptr)
    , m_lineBreak(lineBreakFlag ? kMarkedLineBreak : kLineBreak)
    , m_mix(mix)
{
}

void StreamingEncoder::beginInput(std::size_t startOffset) { m_reader.begin(startOffset); }

std::optional<std::size_t> StreamingEncoder::encode(std::string_view bytes, char* out)
{
    // Whether there is a mix is tested once per piece, not for each character.
    return m_mix ? run<true>(bytes, out) : run<false>(bytes, out);
}

template <bool Mixed>
std::optional<std::size_t> StreamingEncoder::run(std::string_view bytes, char* out)
{
    char* o = out;
    // Kept in a local during the loop and stored back after it, so a CR at the end of this piece
    // still joins an LF that opens the next.
    bool afterCr = m_afterCr;
    const bool ok = m_reader.feed(bytes, [&](char32_t value) {
        if (value == U'\r' || value == U'\n') {
            // An LF right after a CR writes nothing: CR LF gives one break, while LF LF, CR CR and
            // LF CR give two each.
            if (value == U'\r' || !afterCr) {
                std::memcpy(o, m_lineBreak.data(), m_lineBreak.size());
                o += m_lineBreak.size();
            }
            afterCr = value == U'\r';
            return;
        }
        afterCr = false;
        int radix = m_radix;
        const ByteReferenceTable* table = m_table;
        if constexpr (Mixed) {
            radix = m_mix->nextRadix();
            table = radix == 16 ? m_hexadecimal : m_decimal;
        }
        if (value < 0x10000) [[likely]] {
            // Copies a whole entry of fixed size but advances only by the text's length, so the
            // next write covers the surplus. This is why out needs room beyond the bytes returned.
            std::memcpy(o, table->text[value], ByteReferenceTable::kEntryBytes);
            o += table->length[value];
        } else {
            o += writeReference(value, radix, o);
        }
    });
    m_afterCr = afterCr;
    // By now the characters before the invalid byte have been written to out and have used up
    // choices of the mix.
    if (!ok)
        return std::nullopt;
    return static_cast<std::size_t>(o - out);
}

} // namespace entiform
