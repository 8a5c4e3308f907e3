// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EncodedLength.h"

#include "ReferenceFormat.h"
#include "Utf16.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace entiform {

namespace {

// The length is the sum of every unit's own reference, corrected at each kept CR LF and each
// surrogate pair: both are two units that never overlap another such pair.
struct LengthRules {
    const ReferenceTable& table;
    int radix;
    std::size_t lineBreakLength;

    std::size_t unitLength(char16_t unit) const { return table.entries[unit].length; }
};

// Change of length (modulo 2^64) when a kept CR LF or a surrogate pair starts at i.
std::size_t pairCorrection(std::u16string_view text, std::size_t i, const LengthRules& rules)
{
    if (i + 1 >= text.size())
        return 0;
    const char16_t unit = text[i];
    const char16_t next = text[i + 1];
    std::size_t pairLength;
    if (unit == u'\r' && next == u'\n')
        pairLength = rules.lineBreakLength;
    else if (isHighSurrogate(unit) && isLowSurrogate(next))
        pairLength = referenceLength(combineSurrogates(unit, next), rules.radix);
    else
        return 0;
    return pairLength - rules.unitLength(unit) - rules.unitLength(next);
}

std::size_t scalarLength(std::u16string_view text, std::size_t begin, const LengthRules& rules)
{
    std::size_t total = 0;
    for (std::size_t i = begin; i < text.size(); ++i) {
        total += rules.unitLength(text[i]);
        total += pairCorrection(text, i, rules);
    }
    return total;
}

#if defined(__SSE2__)

// Eight units at a time: a reference has a fixed part and one digit more for each power of the
// radix that the unit reaches. Units are compared as signed numbers after flipping their top
// bit, as SSE2 has no unsigned 16-bit compare.
template <bool Hex> std::size_t vectorLength(std::u16string_view text, const LengthRules& rules)
{
    constexpr std::size_t kBlock = 8;
    constexpr std::size_t kGroup = 4 * kBlock; // units between two looks for surrogates
    constexpr std::size_t kGroupsPerFlush = 1024; // keeps the 16-bit lane counts below 2^15
    constexpr std::size_t kFixedPart = Hex ? 5 : 4; // "&#x" or "&#", one digit, ";"
    const auto biased
        = [](int value) { return _mm_set1_epi16(static_cast<short>(value ^ 0x8000)); };
    const __m128i topBit = biased(0);
    const __m128i below1 = biased(Hex ? 0x10 - 1 : 10 - 1);
    const __m128i below2 = biased(Hex ? 0x100 - 1 : 100 - 1);
    const __m128i below3 = biased(Hex ? 0x1000 - 1 : 1000 - 1);
    const __m128i below4 = biased(10000 - 1);
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i surrogateMask = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogateBits = _mm_set1_epi16(static_cast<short>(0xD800));
    const std::size_t lineBreakCorrection
        = rules.lineBreakLength - rules.unitLength(u'\r') - rules.unitLength(u'\n');

    const char16_t* data = text.data();
    const std::size_t n = text.size();
    std::size_t total = 0;
    std::size_t i = 0;
    // Each block also reads the unit after it, so the last group ends one unit early.
    while (i + kGroup < n) {
        // Lanes count down by one (a compare gives -1) for each digit and each line break.
        __m128i digits = _mm_setzero_si128();
        __m128i lineBreaks = _mm_setzero_si128();
        for (std::size_t groups = 0; groups < kGroupsPerFlush && i + kGroup < n;
             ++groups, i += kGroup) {
            __m128i surrogates = _mm_setzero_si128();
            for (std::size_t k = i; k < i + kGroup; k += kBlock) {
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + k));
                const __m128i nexts
                    = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + k + 1));
                const __m128i x = _mm_xor_si128(units, topBit);
                __m128i blockDigits
                    = _mm_add_epi16(_mm_cmpgt_epi16(x, below1), _mm_cmpgt_epi16(x, below2));
                blockDigits = _mm_add_epi16(blockDigits, _mm_cmpgt_epi16(x, below3));
                if constexpr (!Hex)
                    blockDigits = _mm_add_epi16(blockDigits, _mm_cmpgt_epi16(x, below4));
                digits = _mm_add_epi16(digits, blockDigits);
                lineBreaks = _mm_add_epi16(lineBreaks,
                    _mm_and_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(nexts, lf)));
                surrogates = _mm_or_si128(surrogates,
                    _mm_cmpeq_epi16(_mm_and_si128(units, surrogateMask), surrogateBits));
            }
            if (_mm_movemask_epi8(surrogates) != 0) [[unlikely]] {
                for (std::size_t k = i; k < i + kGroup; ++k) {
                    if (isHighSurrogate(data[k]))
                        total += pairCorrection(text, k, rules);
                }
            }
        }
        alignas(16) std::int32_t sums[8];
        const __m128i ones = _mm_set1_epi16(1);
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(digits, ones));
        _mm_store_si128(reinterpret_cast<__m128i*>(sums + 4), _mm_madd_epi16(lineBreaks, ones));
        total -= static_cast<std::size_t>(sums[0] + sums[1] + sums[2] + sums[3]);
        total -= static_cast<std::size_t>(sums[4] + sums[5] + sums[6] + sums[7])
            * lineBreakCorrection;
    }
    return total + i * kFixedPart + scalarLength(text, i, rules);
}

#endif

} // namespace

std::size_t encodedLengthByTable(
    std::u16string_view text, const ReferenceTable& table, int radix, std::size_t lineBreakLength)
{
    const LengthRules rules { table, radix, lineBreakLength };
#if defined(__SSE2__)
    return radix == 16 ? vectorLength<true>(text, rules) : vectorLength<false>(text, rules);
#else
    return scalarLength(text, 0, rules);
#endif
}

} // namespace entiform
