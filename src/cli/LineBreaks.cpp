/*
 * Rewrites UTF-16 text in one pass so that all its line breaks look alike.
 */
#include "LineBreaks.h"

std::u16string normalizeLineBreaks(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t unit = text[i];
        if (unit == u'\r') {
            // Skips the LF of a pair, so that "\r\n" gives one break, not two.
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
            result += u"\r\n";
        } else if (unit == u'\n') {
            result += u"\r\n";
        } else {
            result += unit;
        }
    }
    return result;
}
