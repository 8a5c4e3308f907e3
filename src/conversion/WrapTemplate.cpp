// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "WrapTemplate.h"

#include "EncodeReferences.h"
#include "WrapEncoded.h"

namespace entiform {

namespace {

// Stand-ins for the encoded text: the script wraps cut a text of two units between them.
constexpr char16_t kWholeMark = u'\x01';
// Equal to kWholeMark, so the scan in wrapTemplate finds the single mark of a plain wrap with the
// same test.
constexpr char16_t kFirstMark = u'\x01';
constexpr char16_t kSecondMark = u'\x02';

// Narrows unit by unit, so it keeps the text only while every unit is below 0x80.
std::string ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Splits text at each occurrence of prefix: "aPb" with prefix "P" gives Text "a", MailPrefix, Text
// "b". An empty prefix turns the search off, and empty text adds no part.
void appendText(std::vector<WrapPart>& parts, std::u16string_view text, std::u16string_view prefix)
{
    const std::size_t at = prefix.empty() ? std::u16string_view::npos : text.find(prefix);
    if (at == std::u16string_view::npos) {
        if (!text.empty())
            parts.push_back({ WrapPart::Text, ascii(text) });
        return;
    }
    // Nothing before the first match can hold the prefix, so this call needs no search.
    appendText(parts, text.substr(0, at), {});
    parts.push_back({ WrapPart::MailPrefix, {} });
    appendText(parts, text.substr(at + prefix.size()), {});
}

} // namespace

std::vector<WrapPart> wrapTemplate(std::int16_t item, std::int16_t radix)
{
    const bool script = isScriptWrap(item);
    const bool mail = item == kWrapMail || item == kWrapScriptMail;
    const std::u16string marks
        = script ? std::u16string { kFirstMark, kSecondMark } : std::u16string(1, kWholeMark);
    const std::u16string wrapped = WrapEncoded(marks, item, radix);
    // Must use the same radix as the wrap, or the search in appendText would miss it.
    const std::u16string prefix = mail ? EncodeReferences(u"mailto:", radix, false) : u"";

    std::vector<WrapPart> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        const char16_t unit = wrapped[i];
        if (unit != kFirstMark && unit != kSecondMark)
            continue;
        appendText(parts, std::u16string_view(wrapped).substr(start, i - start), prefix);
        // script is tested first because the whole mark and the first mark are the same unit.
        parts.push_back({ !script    ? WrapPart::Encoded
                : unit == kFirstMark ? WrapPart::FirstHalf
                                     : WrapPart::SecondHalf,
            {} });
        start = i + 1;
    }
    // What follows the last mark.
    appendText(parts, std::u16string_view(wrapped).substr(start), prefix);
    return parts;
}

} // namespace entiform
