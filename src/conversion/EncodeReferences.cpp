// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EncodeReferences.h"

#include "EncodedLength.h"
#include "ReferenceFormat.h"
#include "ReferenceTable.h"
#include "Utf16.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace entiform {

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr std::u16string_view kMarkedLineBreak = u"<br>\r\n";
constexpr std::size_t kBlock = 8;

#if defined(ENTIFORM_CHECKED_WRITES)
constexpr bool kCheckedWrites = true;
#else
constexpr bool kCheckedWrites = false;
#endif

// Called only with checked writes.
[[maybe_unused]] [[noreturn]] void stopWriting(const char* what, std::size_t a, std::size_t b)
{
    std::fprintf(stderr, "EncodeReferencesInto: %s (%zu, %zu)\n", what, a, b);
    std::abort();
}

// Whether none of the eight units at p is a CR or a surrogate, the units whose encoding depends
// on the next one.
bool isPlainBlock(const char16_t* p)
{
#if defined(__SSE2__)
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i crs = _mm_cmpeq_epi16(units, _mm_set1_epi16(u'\r'));
    const __m128i surrogates
        = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xF800))),
            _mm_set1_epi16(static_cast<short>(0xD800)));
    return _mm_movemask_epi8(_mm_or_si128(crs, surrogates)) == 0;
#else
    bool plain = true;
    for (std::size_t i = 0; i < kBlock; ++i)
        plain &= p[i] != u'\r' && !isSurrogate(p[i]);
    return plain;
#endif
}

// Writes the encoding into memory sized beforehand, with room for one whole table entry past
// the end: each reference is copied as a full entry and the next one overwrites the padding.
// With checked writes every store is first checked against the room the caller gave.
class ReferenceWriter {
public:
    ReferenceWriter(const ReferenceTable& table, int radix, std::u16string_view lineBreak,
        char16_t* out, std::size_t capacity)
        : m_table(table)
        , m_radix(radix)
        , m_lineBreak(lineBreak)
        , m_out(out)
        , m_limit(out + capacity)
    {
    }

    // Returns the number of units written.
    std::size_t write(std::u16string_view text)
    {
        char16_t* const start = m_out;
        const char16_t* p = text.data();
        const char16_t* const end = p + text.size();
        while (static_cast<std::size_t>(end - p) >= kBlock) {
            if (isPlainBlock(p)) [[likely]] {
                copyBlock(p);
                p += kBlock;
            } else {
                const char16_t* const blockEnd = p + kBlock;
                while (p < blockEnd)
                    p = writeOne(p, end);
            }
        }
        while (p < end)
            p = writeOne(p, end);
        return static_cast<std::size_t>(m_out - start);
    }

private:
    // Every entry is read before the first store: the compiler cannot tell that the output and
    // the table never overlap, and would otherwise wait for each store before the next read.
    void copyBlock(const char16_t* p)
    {
        char16_t staged[kBlock][ReferenceTable::kEntryUnits];
        std::size_t offsets[kBlock + 1];
        offsets[0] = 0;
        for (std::size_t i = 0; i < kBlock; ++i) {
            const ReferenceTable::Entry& entry = m_table.entries[p[i]];
            std::memcpy(staged[i], entry.units, sizeof entry.units);
            offsets[i + 1] = offsets[i] + entry.length;
        }
        ensureRoom(offsets[kBlock - 1] + ReferenceTable::kEntryUnits);
        for (std::size_t i = 0; i < kBlock; ++i)
            std::memcpy(m_out + offsets[i], staged[i], sizeof staged[i]);
        m_out += offsets[kBlock];
    }

    void copyEntry(char16_t unit)
    {
        const ReferenceTable::Entry& entry = m_table.entries[unit];
        ensureRoom(ReferenceTable::kEntryUnits);
        std::memcpy(m_out, entry.units, sizeof entry.units);
        m_out += entry.length;
    }

    // Writes what the unit at p begins: a kept CR LF, a pair's code point or its own reference.
    const char16_t* writeOne(const char16_t* p, const char16_t* end)
    {
        const char16_t unit = *p++;
        if (p != end) {
            if (unit == u'\r' && *p == u'\n') {
                ensureRoom(m_lineBreak.size());
                std::memcpy(m_out, m_lineBreak.data(), m_lineBreak.size() * sizeof(char16_t));
                m_out += m_lineBreak.size();
                return p + 1;
            }
            if (isHighSurrogate(unit) && isLowSurrogate(*p)) {
                ensureRoom(kMaxReferenceLength);
                m_out += writeReference(combineSurrogates(unit, *p), m_radix, m_out);
                return p + 1;
            }
        }
        copyEntry(unit);
        return p;
    }

    void ensureRoom(std::size_t units) const
    {
        if constexpr (kCheckedWrites) {
            const auto unitsLeft = static_cast<std::size_t>(m_limit - m_out);
            if (units > unitsLeft)
                stopWriting("a store would pass the room given", units, unitsLeft);
        }
    }

    const ReferenceTable& m_table;
    int m_radix;
    std::u16string_view m_lineBreak;
    char16_t* m_out;
    char16_t* m_limit;
};

} // namespace

static_assert(kEncodeSlackUnits >= ReferenceTable::kEntryUnits);

std::size_t encodedTextLength(std::u16string_view text, std::int16_t radix, bool lineBreakFlag)
{
    const ReferenceTable* table = referenceTable(radix);
    if (!table || text.empty())
        return 0;
    const std::u16string_view lineBreak = lineBreakFlag ? kMarkedLineBreak : kLineBreak;
    return encodedLengthByTable(text, *table, radix, lineBreak.size());
}

std::size_t encodeReferencesInto(std::u16string_view text, std::int16_t radix, bool lineBreakFlag,
    char16_t* out, std::size_t capacity)
{
    const ReferenceTable* table = referenceTable(radix);
    if (!table || text.empty())
        return 0;
    const std::u16string_view lineBreak = lineBreakFlag ? kMarkedLineBreak : kLineBreak;
    const std::size_t written
        = ReferenceWriter(*table, radix, lineBreak, out, capacity).write(text);
    if constexpr (kCheckedWrites) {
        const std::size_t computed = encodedTextLength(text, radix, lineBreakFlag);
        if (written != computed)
            stopWriting("the written length differs from the computed one", written, computed);
    }
    return written;
}

std::u16string EncodeReferences(std::u16string_view text, std::int16_t radix, bool lineBreakFlag)
{
    const std::size_t length = encodedTextLength(text, radix, lineBreakFlag);
    std::u16string result;
    if (length == 0)
        return result;
#if defined(__cpp_lib_string_resize_and_overwrite)
    // Every unit is written by the walk, so the memory need not be zeroed first.
    result.resize_and_overwrite(
        length + kEncodeSlackUnits, [&](char16_t* out, std::size_t capacity) {
            return encodeReferencesInto(text, radix, lineBreakFlag, out, capacity);
        });
#else
    result.resize(length + kEncodeSlackUnits);
    result.resize(encodeReferencesInto(text, radix, lineBreakFlag, result.data(), result.size()));
#endif
    return result;
}

} // namespace entiform
