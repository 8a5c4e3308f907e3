// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "DeclaredCharset.h"

#include <algorithm>

namespace entiform {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Changes ASCII letters only and keeps the length, so an offset found in the result is also valid
// in the original text. contentCharset depends on this.
std::string lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; });
    return result;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The charset parameter of a Content-Type value, as HTML extracts it.
std::optional<std::string> contentCharset(std::string_view content)
{
    const std::string text = lower(content);
    // A "charset" with no "=" after it is passed over and the search goes on: in "charsetx;
    // charset=utf-8" the match at 0 fails and the one at 10 is used.
    for (std::size_t p = text.find("charset"); p != std::string::npos;
         p = text.find("charset", p + 1)) {
        std::size_t q = p + 7;
        while (q < text.size() && isSpace(text[q]))
            ++q;
        if (q >= text.size() || text[q] != '=')
            continue;
        ++q;
        while (q < text.size() && isSpace(text[q]))
            ++q;
        if (q < text.size() && (text[q] == '"' || text[q] == '\'')) {
            // The value runs to the same kind of quote that opened it. Without a closing quote
            // there is no result, and no later "charset" is tried.
            const std::size_t close = text.find(text[q], q + 1);
            if (close == std::string::npos)
                return std::nullopt;
            return std::string(content.substr(q + 1, close - q - 1));
        }
        // An unquoted value stops at a space or semicolon. It is cut from content rather than from
        // the lowered copy, so "charset=Shift_JIS; x" gives "Shift_JIS" with its case kept.
        std::size_t end = q;
        while (end < text.size() && !isSpace(text[end]) && text[end] != ';')
            ++end;
        if (end == q)
            return std::nullopt;
        return std::string(content.substr(q, end - q));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> metaCharset(
    const char* charset, const char* httpEquiv, const char* content)
{
    // A charset attribute wins whenever it is present: even an empty one gives an empty string,
    // not nullopt, and http-equiv is not looked at.
    if (charset)
        return std::string(trimmed(charset));
    if (httpEquiv && content && lower(trimmed(httpEquiv)) == "content-type")
        return contentCharset(content);
    return std::nullopt;
}

} // namespace entiform
