// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "JsonStrings.h"

#include "Utf8Sequence.h"

#include <algorithm>

namespace entiform {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto space
        = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The four hex digits at page[at], or -1.
long hex4(std::string_view page, std::size_t at, std::size_t end)
{
    if (end - at < 4)
        return -1;
    long value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int digit = hexValue(page[at + i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Reads the string whose quote is at page[at]; the index after its closing quote, or 0.
std::size_t readString(
    std::string_view page, std::size_t at, std::size_t end, std::vector<SourceChar>& out)
{
    std::size_t p = at + 1;
    while (p < end) {
        const auto lead = static_cast<unsigned char>(page[p]);
        if (lead == '"')
            return p + 1;
        if (lead < 0x20)
            return 0;
        if (lead != '\\') {
            const std::size_t length = std::max<std::size_t>(utf8SequenceLength(lead), 1);
            const char32_t value = length == 1
                ? char32_t { lead }
                : decodeUtf8Sequence(
                    reinterpret_cast<const unsigned char*>(page.data() + p), length);
            out.push_back({ value, p, p + length, true });
            p += length;
            continue;
        }
        if (p + 1 >= end)
            return 0;
        const char escape = page[p + 1];
        static constexpr std::string_view kSimple = "\"\\/bfnrt";
        static constexpr std::u32string_view kValues = U"\"\\/\b\f\n\r\t";
        if (const std::size_t simple = kSimple.find(escape); simple != std::string_view::npos) {
            out.push_back({ kValues[simple], p, p + 2, false });
            p += 2;
            continue;
        }
        if (escape != 'u')
            return 0;
        const long unit = hex4(page, p + 2, end);
        if (unit < 0)
            return 0;
        std::size_t stop = p + 6;
        auto value = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF && end - stop >= 6 && page[stop] == '\\'
            && page[stop + 1] == 'u') {
            const long low = hex4(page, stop + 2, end);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                value = static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                stop += 6;
            }
        }
        out.push_back({ value, p, stop, false });
        p = stop;
    }
    return 0;
}

} // namespace

bool isJsonScriptType(std::string_view type)
{
    std::string name(trimmed(type.substr(0, type.find(';'))));
    std::transform(name.begin(), name.end(), name.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; });
    return name == "application/json" || name == "text/json"
        || (name.starts_with("application/") && name.ends_with("+json"));
}

std::vector<std::vector<SourceChar>> jsonStrings(
    std::string_view page, std::size_t begin, std::size_t end)
{
    static constexpr std::string_view kOutside = " \t\n\r{}[]:,-+.0123456789eEtrufalsn";
    std::vector<std::vector<SourceChar>> strings;
    std::size_t p = begin;
    while (p < end) {
        const char c = page[p];
        if (c != '"') {
            if (kOutside.find(c) == std::string_view::npos)
                return {};
            ++p;
            continue;
        }
        strings.emplace_back();
        p = readString(page, p, end, strings.back());
        if (p == 0)
            return {};
    }
    return strings;
}

} // namespace entiform
