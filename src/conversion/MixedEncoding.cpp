// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "MixedEncoding.h"

#include "ReferenceFormat.h"
#include "Utf16.h"

#include <algorithm>

namespace entiform {

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr std::u16string_view kMarkedLineBreak = u"<br>\r\n";

} // namespace

std::u16string encodeMixed(std::u16string_view text, bool lineBreakFlag, ReferenceMix& mix)
{
    const std::u16string_view lineBreak = lineBreakFlag ? kMarkedLineBreak : kLineBreak;
    std::u16string out;
    out.resize(text.size() * kMaxReferenceLength);
    std::size_t o = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // "<br>\r\n" is at most 6 units, in the room of the 2 units' references.
            std::copy(
                lineBreak.begin(), lineBreak.end(), out.begin() + static_cast<std::ptrdiff_t>(o));
            o += lineBreak.size();
            ++i;
            continue;
        }
        char32_t value = unit;
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            value = combineSurrogates(unit, text[++i]);
        o += writeReference(value, mix.nextRadix(), out.data() + o);
    }
    out.resize(o);
    return out;
}

} // namespace entiform
