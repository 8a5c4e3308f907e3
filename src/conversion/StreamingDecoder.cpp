#include "StreamingDecoder.h"

#include "NamedReferences.h"

#include <algorithm>
#include <cstring>

namespace entiform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kTooLarge = 0x110000;

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isAlpha(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool isAlphanumeric(char32_t c) { return isDigit(c) || isAlpha(c); }
bool isHexDigit(char32_t c)
{
    return isDigit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

int hexValue(char32_t c)
{
    if (isDigit(c))
        return static_cast<int>(c - U'0');
    return static_cast<int>((c | 0x20) - U'a') + 10;
}

void appendUtf8(std::string& out, char32_t c)
{
    char bytes[4];
    std::size_t count;
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    if (c < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        count = 2;
    } else if (c < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        count = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | (c >> 18));
        count = 4;
    }
    for (std::size_t i = 1; i < count; ++i)
        bytes[i] = static_cast<char>(0x80 | ((c >> (6 * (count - 1 - i))) & 0x3F));
    out.append(bytes, count);
}

// What a numeric reference's value stands for.
char32_t numericCharacter(char32_t value)
{
    // 0x80 to 0x9F as windows-1252 reads them; 0 marks the five it leaves undefined.
    static constexpr char16_t kWindows1252[32]
        = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
              0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
              0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacement;
    if (value >= 0x80 && value <= 0x9F && kWindows1252[value - 0x80] != 0)
        return kWindows1252[value - 0x80];
    return value;
}

std::span<const NamedReference>::iterator firstAtLeast(std::string_view name)
{
    const auto table = namedReferences();
    return std::lower_bound(table.begin(), table.end(), name,
        [](const NamedReference& entry, std::string_view key) { return entry.name < key; });
}

// Whether some name begins with prefix.
bool isNamePrefix(std::string_view prefix)
{
    const auto it = firstAtLeast(prefix);
    return it != namedReferences().end() && it->name.starts_with(prefix);
}

const NamedReference* findName(std::string_view name)
{
    const auto it = firstAtLeast(name);
    return it != namedReferences().end() && it->name == name ? &*it : nullptr;
}

// A numeric reference that ends inside [p, end), decoded at once: the common case, which then
// takes no trip through the states. Returns the end of what it took, or nullptr when the text
// at p is something else or may go on in the next piece.
const char* wholeNumber(const char* p, const char* end, std::string& out)
{
    if (end - p < 4 || p[1] != '#')
        return nullptr;
    const char* q = p + 2;
    const bool hex = *q == 'x' || *q == 'X';
    if (hex)
        ++q;
    const char* const digits = q;
    char32_t value = 0;
    for (; q != end; ++q) {
        const char32_t c = static_cast<unsigned char>(*q);
        if (!(hex ? isHexDigit(c) : isDigit(c)))
            break;
        const char32_t digit = static_cast<char32_t>(hex ? hexValue(c) : int(c - U'0'));
        value = std::min<char32_t>(value * (hex ? 16 : 10) + digit, kTooLarge);
    }
    if (q == end || q == digits)
        return nullptr;
    appendUtf8(out, numericCharacter(value));
    return *q == ';' ? q + 1 : q;
}

} // namespace

bool StreamingDecoder::decode(std::string_view bytes, std::string& out)
{
    // Checked whole first; then the bytes themselves are walked: references are ASCII, and no
    // byte of a multi-byte sequence is.
    if (!m_reader.feed(bytes, [](char32_t) {}))
        return false;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p != end) {
        if (m_state == State::Text) {
            const void* amp = std::memchr(p, '&', static_cast<std::size_t>(end - p));
            const char* const runEnd = amp ? static_cast<const char*>(amp) : end;
            out.append(p, runEnd);
            p = runEnd;
            if (p == end)
                break;
            if (const char* after = wholeNumber(p, end, out)) {
                p = after;
                continue;
            }
        }
        step(static_cast<unsigned char>(*p++), out);
    }
    return true;
}

void StreamingDecoder::finish(std::string& out)
{
    switch (m_state) {
    case State::Named:
        endNamed(out);
        break;
    case State::Decimal:
    case State::Hex:
        endNumber(out);
        break;
    default:
        flushHeld(out);
        break;
    }
}

void StreamingDecoder::step(unsigned char c, std::string& out)
{
    for (;;) { // each case returns, or changes the state and looks at c again
        switch (m_state) {
        case State::Text:
            if (c == '&') {
                m_held.assign(1, '&');
                m_state = State::Ampersand;
            } else {
                out += static_cast<char>(c);
            }
            return;
        case State::Ampersand:
            if (isAlphanumeric(c)) {
                m_state = State::Named;
                continue;
            }
            if (c == U'#') {
                m_held += '#';
                m_state = State::Number;
                return;
            }
            flushHeld(out);
            continue;
        case State::Named:
            if (isAlphanumeric(c) || c == U';') {
                m_held += static_cast<char>(c);
                if (isNamePrefix(std::string_view(m_held).substr(1))) {
                    if (c == U';')
                        endNamed(out);
                    return;
                }
                m_held.pop_back();
            }
            endNamed(out);
            continue;
        case State::Number:
            if (c == U'x' || c == U'X') {
                m_held += static_cast<char>(c);
                m_state = State::HexStart;
                return;
            }
            if (isDigit(c)) {
                m_value = 0;
                m_state = State::Decimal;
                continue;
            }
            flushHeld(out);
            continue;
        case State::HexStart:
            if (isHexDigit(c)) {
                m_value = 0;
                m_state = State::Hex;
                continue;
            }
            flushHeld(out);
            continue;
        case State::Decimal:
        case State::Hex: {
            const bool hex = m_state == State::Hex;
            if (hex ? isHexDigit(c) : isDigit(c)) {
                const char32_t digit = static_cast<char32_t>(hex ? hexValue(c) : int(c - U'0'));
                const char32_t base = hex ? 16 : 10;
                m_value = std::min<char32_t>(m_value * base + digit, kTooLarge);
                return;
            }
            endNumber(out);
            if (c == U';')
                return;
            continue;
        }
        }
    }
}

void StreamingDecoder::endNamed(std::string& out)
{
    const std::string_view name = std::string_view(m_held).substr(1);
    for (std::size_t length = name.size(); length > 0; --length) {
        if (const NamedReference* entry = findName(name.substr(0, length))) {
            out += entry->value;
            out += name.substr(length);
            m_held.clear();
            m_state = State::Text;
            return;
        }
    }
    flushHeld(out);
}

void StreamingDecoder::endNumber(std::string& out)
{
    appendUtf8(out, numericCharacter(m_value));
    m_held.clear();
    m_state = State::Text;
}

void StreamingDecoder::flushHeld(std::string& out)
{
    out += m_held;
    m_held.clear();
    m_state = State::Text;
}

} // namespace entiform
