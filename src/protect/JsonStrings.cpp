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

// Setting bit 0x20 folds A-F onto a-f, so 'B' gives 11; other characters fail the range check and
// give -1.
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
    // The subtraction is unsigned, so at must not exceed end. Both calls in readString check the
    // bounds before they get here.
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
    // A closing quote is found at at + 1 or later, so a successful result is at least 2 and 0 is
    // free to mean failure.
    std::size_t p = at + 1;
    while (p < end) {
        const auto lead = static_cast<unsigned char>(page[p]);
        if (lead == '"')
            return p + 1;
        // JSON allows no raw control character inside a string, so a line break here fails the
        // read.
        if (lead < 0x20)
            return 0;
        if (lead != '\\') {
            // The length is raised to at least 1 so that p moves on with every turn; a single byte
            // stands for its own value.
            const std::size_t length = std::max<std::size_t>(utf8SequenceLength(lead), 1);
            const char32_t value = length == 1
                ? char32_t { lead }
                : decodeUtf8Sequence(
                    reinterpret_cast<const unsigned char*>(page.data() + p), length);
            // The offsets are positions in page, not in the decoded string, so each character can
            // be traced back to its source. The last value is true for a character written
            // literally and false for an escape.
            out.push_back({ value, p, p + length, true });
            p += length;
            continue;
        }
        if (p + 1 >= end)
            return 0;
        const char escape = page[p + 1];
        // The two tables run in parallel: 'n' is at index 5 of kSimple, and index 5 of kValues is
        // the line feed.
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the number, true, false or null at page[at]; at when there is none.
std::size_t scalarEnd(std::string_view page, std::size_t at, std::size_t end)
{
    for (const std::string_view word : { "true", "false", "null" }) {
        // The piece compared is cut at end, so a word that runs past the range does not match.
        if (page.substr(at, std::min(word.size(), end - at)) == word)
            return at + word.size();
    }
    std::size_t p = at;
    if (p < end && page[p] == '-')
        ++p;
    // A leading zero stands alone. For "01" the scalar ends after the 0, and the grammar then
    // refuses the 1 as a second value in a row.
    if (p < end && page[p] == '0') {
        ++p;
    } else if (p < end && isDigit(page[p])) {
        while (p < end && isDigit(page[p]))
            ++p;
    } else {
        return at;
    }
    if (p < end && page[p] == '.') {
        // JSON wants a digit after the point, so "1." counts as no scalar at all instead of as 1.
        // The exponent below is held to the same rule.
        if (++p >= end || !isDigit(page[p]))
            return at;
        while (p < end && isDigit(page[p]))
            ++p;
    }
    if (p < end && (page[p] == 'e' || page[p] == 'E')) {
        if (++p < end && (page[p] == '+' || page[p] == '-'))
            ++p;
        if (p >= end || !isDigit(page[p]))
            return at;
        while (p < end && isDigit(page[p]))
            ++p;
    }
    return p;
}

// JSON's grammar over its tokens, with a stack of the open objects and arrays.
class JsonGrammar {
public:
    // The punctuation tokens have their own character as value, which lets jsonStrings cast a
    // character straight to a Token and m_open hold '{' or '['.
    enum class Token : char {
        String = 's',
        Scalar = 'v',
        ObjectBegin = '{',
        ObjectEnd = '}',
        ArrayBegin = '[',
        ArrayEnd = ']',
        Colon = ':',
        Comma = ',',
    };

    // Advances the state by one token and returns false when the token cannot come next. The state
    // may already have changed by then, so a caller must stop at the first false.
    bool take(Token token)
    {
        switch (m_expect) {
        case Expect::Value:
        case Expect::ValueOrEnd:
            // An array may close here only straight after its '['. After a comma the state is
            // Value, so "[1,]" is refused; Key and KeyOrEnd do the same for objects.
            if (token == Token::ArrayEnd && m_expect == Expect::ValueOrEnd)
                return close('[');
            if (token == Token::ObjectBegin || token == Token::ArrayBegin) {
                m_open.push_back(static_cast<char>(token));
                m_expect = token == Token::ObjectBegin ? Expect::KeyOrEnd : Expect::ValueOrEnd;
                return true;
            }
            if (token != Token::String && token != Token::Scalar)
                return false;
            afterValue();
            return true;
        case Expect::Key:
        case Expect::KeyOrEnd:
            if (token == Token::ObjectEnd && m_expect == Expect::KeyOrEnd)
                return close('{');
            m_expect = Expect::Colon;
            return token == Token::String;
        case Expect::Colon:
            m_expect = Expect::Value;
            return token == Token::Colon;
        case Expect::CommaOrEnd:
            if (token == Token::Comma) {
                // m_open is never empty in this state, because afterValue chooses CommaOrEnd only
                // while something is open.
                m_expect = m_open.back() == '{' ? Expect::Key : Expect::Value;
                return true;
            }
            if (token == Token::ObjectEnd)
                return close('{');
            return token == Token::ArrayEnd && close('[');
        case Expect::Nothing:
            return false;
        }
        return false;
    }

    bool done() const { return m_expect == Expect::Nothing; }

private:
    enum class Expect { Value, ValueOrEnd, Key, KeyOrEnd, Colon, CommaOrEnd, Nothing };

    // Also called when a bracket closes, since a finished object or array is itself a value of the
    // one around it. With nothing left open the document is complete and every further token is
    // refused.
    void afterValue() { m_expect = m_open.empty() ? Expect::Nothing : Expect::CommaOrEnd; }

    bool close(char open)
    {
        if (m_open.empty() || m_open.back() != open)
            return false;
        m_open.pop_back();
        afterValue();
        return true;
    }

    std::vector<char> m_open;
    Expect m_expect = Expect::Value;
};

} // namespace

// Parameters are dropped and ASCII case is ignored: "Application/LD+JSON; charset=utf-8" is
// compared as "application/ld+json" and accepted by its suffix.
bool isJsonScriptType(std::string_view type)
{
    std::string name(trimmed(type.substr(0, type.find(';'))));
    std::transform(name.begin(), name.end(), name.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; });
    return name == "application/json" || name == "text/json"
        || (name.starts_with("application/") && name.ends_with("+json"));
}

// Works in one pass, all or nothing: any error in the range gives an empty result, even if strings
// were already read. Object keys are returned along with string values, in source order.
std::vector<std::vector<SourceChar>> jsonStrings(
    std::string_view page, std::size_t begin, std::size_t end)
{
    std::vector<std::vector<SourceChar>> strings;
    JsonGrammar grammar;
    std::size_t p = begin;
    while (p < end) {
        const char c = page[p];
        // Only JSON's own four whitespace characters are skipped; a form feed falls through to
        // scalarEnd and fails.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++p;
        } else if (c == '"') {
            // The entry is added before the string is read, so readString can fill it in place; on
            // failure the whole list is discarded.
            strings.emplace_back();
            p = readString(page, p, end, strings.back());
            if (p == 0 || !grammar.take(JsonGrammar::Token::String))
                return {};
        } else if (c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',') {
            if (!grammar.take(static_cast<JsonGrammar::Token>(c)))
                return {};
            ++p;
        } else {
            const std::size_t stop = scalarEnd(page, p, end);
            if (stop == p || !grammar.take(JsonGrammar::Token::Scalar))
                return {};
            p = stop;
        }
    }
    // A range that is blank or ends with something still open never reaches done, so it gives no
    // strings either.
    return grammar.done() ? strings : std::vector<std::vector<SourceChar>> {};
}

} // namespace entiform
