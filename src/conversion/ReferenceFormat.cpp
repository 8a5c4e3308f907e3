#include "ReferenceFormat.h"

namespace {

std::size_t digitCount(char32_t value, unsigned radix)
{
    std::size_t count = 1;
    while (value >= radix) {
        value /= radix;
        ++count;
    }
    return count;
}

} // namespace

std::size_t referenceLength(char32_t value, int radix)
{
    const std::size_t opening = radix == 16 ? 3 : 2;
    return opening + digitCount(value, static_cast<unsigned>(radix)) + 1;
}

std::size_t writeReference(char32_t value, int radix, char16_t* out)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const auto base = static_cast<unsigned>(radix);
    const std::size_t length = referenceLength(value, radix);

    char16_t* p = out;
    *p++ = u'&';
    *p++ = u'#';
    if (radix == 16)
        *p++ = u'x';
    char16_t* last = out + length - 1;
    *last = u';';
    // Digits are written backwards from just before the ';'.
    char16_t* digit = last;
    do {
        *--digit = kDigits[value % base];
        value /= base;
    } while (value != 0);
    return length;
}
