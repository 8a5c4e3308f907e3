// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "ReferenceFormat.h"

namespace entiform {

namespace {

// Divides until the value is below the radix, so 0 still counts as one digit; 255 gives 3 in radix
// 10 and 2 in radix 16.
std::size_t digitCount(char32_t value, unsigned radix)
{
    std::size_t count = 1;
    while (value >= radix) {
        value /= radix;
        ++count;
    }
    return count;
}

template <typename Char> std::size_t writeDigits(char32_t value, int radix, Char* out)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto base = static_cast<unsigned>(radix);
    // The length has to be known first: digits come out lowest first, so the place of the ';'
    // fixes where they start.
    const std::size_t length = referenceLength(value, radix);

    Char* p = out;
    *p++ = '&';
    *p++ = '#';
    if (radix == 16)
        *p++ = 'x';
    Char* last = out + length - 1;
    *last = ';';
    // Digits are written backwards from just before the ';'.
    Char* digit = last;
    // The body runs at least once, so 0 is written as "0".
    do {
        *--digit = static_cast<Char>(kDigits[value % base]);
        value /= base;
    } while (value != 0);
    return length;
}

} // namespace

std::size_t referenceLength(char32_t value, int radix)
{
    // "&#x" takes three units and "&#" two; 65 in radix 10 gives 2 + 2 + 1 = 5, "&#65;".
    const std::size_t opening = radix == 16 ? 3 : 2;
    return opening + digitCount(value, static_cast<unsigned>(radix)) + 1;
}

std::size_t writeReference(char32_t value, int radix, char16_t* out)
{
    return writeDigits(value, radix, out);
}

std::size_t writeReference(char32_t value, int radix, char* out)
{
    return writeDigits(value, radix, out);
}

} // namespace entiform
