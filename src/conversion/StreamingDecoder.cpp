// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "StreamingDecoder.h"

#include "ReferenceLookup.h"
#include "Utf8Sequence.h"

#include <algorithm>
#include <cstring>

namespace entiform {

namespace {

// The first value above U+10FFFF. Numbers are clamped to it after each digit, so a long run of
// digits cannot overflow: even 0x110000 * 16 + 15 fits in 32 bits. It is decoded as U+FFFD.
constexpr char32_t kTooLarge = 0x110000;

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isAlpha(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool isAlphanumeric(char32_t c) { return isDigit(c) || isAlpha(c); }
bool isHexDigit(char32_t c)
{
    return isDigit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

// Expects a character that passed isHexDigit. Setting bit 0x20 folds upper case to lower: 'A'
// (0x41) becomes 'a' (0x61), which gives 10.
int hexValue(char32_t c)
{
    if (isDigit(c))
        return static_cast<int>(c - U'0');
    return static_cast<int>((c | 0x20) - U'a') + 10;
}

// A numeric reference that ends inside [p, end), decoded at once: the common case, which then
// takes no trip through the states. Returns the end of what it took, or nullptr when the text
// at p is something else or may go on in the next piece.
const char* wholeNumber(const char* p, const char* end, std::string& out)
{
    // The shortest reference decided here is "&#", one digit and the byte that ends it. The length
    // test also guards the reads of p[1] and p[2].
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
    // At the end of the piece more digits may follow, and without digits this is no reference.
    // Nothing has been written to out yet, so the caller can start again at the '&'.
    if (q == end || q == digits)
        return nullptr;
    appendUtf8(out, numericReferenceCharacter(value));
    // A ';' belongs to the reference; any other byte is left to be read as text, so "&#65 B" gives
    // "A B".
    return *q == ';' ? q + 1 : q;
}

} // namespace

void StreamingDecoder::beginInput(std::size_t startOffset)
{
    // m_state and m_held are left alone, which is what lets a reference run on from one input into
    // the next.
    m_reader.begin(startOffset);
    m_cut.clear();
}

bool StreamingDecoder::decode(std::string_view bytes, std::string& out)
{
    // Checked whole first; then the bytes themselves are walked: references are ASCII, and no
    // byte of a multi-byte sequence is.
    if (!m_reader.feed(bytes, [](char32_t) {}))
        return false;
    // A character that the piece leaves cut waits for the bytes that end it.
    const std::size_t cut = m_reader.pendingLength();
    // The pending length also counts bytes from earlier pieces. When it exceeds this piece, the
    // whole piece only lengthened the cut character: with E2 held, a piece of just 82 makes it 2
    // against 1.
    if (cut > bytes.size()) {
        m_cut += bytes;
        return true;
    }
    // Here the held character is either complete or empty, and its first bytes precede this piece.
    // Walking it in two parts is harmless, as non-ASCII bytes are copied one by one or in runs
    // without being decoded.
    walk(m_cut, out);
    walk(bytes.substr(0, bytes.size() - cut), out);
    m_cut.assign(bytes.substr(bytes.size() - cut));
    return true;
}

bool StreamingDecoder::endInput()
{
    m_cut.clear(); // held back only while it could still be ended
    return m_reader.end();
}

void StreamingDecoder::walk(std::string_view bytes, std::string& out)
{
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p != end) {
        if (m_state == State::Text) {
            // Plain text is copied in one append up to the next '&'; only bytes inside a reference
            // go through step one at a time.
            const void* amp = std::memchr(p, '&', static_cast<std::size_t>(end - p));
            const char* const runEnd = amp ? static_cast<const char*>(amp) : end;
            out.append(p, static_cast<std::size_t>(runEnd - p));
            p = runEnd;
            if (p == end)
                break;
            // On nullptr p still stands at the '&', which then goes to step and opens the held
            // state.
            if (const char* after = wholeNumber(p, end, out)) {
                p = after;
                continue;
            }
        }
        step(static_cast<unsigned char>(*p++), out);
    }
}

void StreamingDecoder::finish(std::string& out)
{
    // The end of the text acts like a byte that cannot continue the reference: a name or number is
    // resolved with what it has, while a bare "&", "&#" or "&#x" is written as it stands.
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
            // c is not stored here: Named looks at the same byte again and adds it there.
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
                // The held text after the '&' must stay the beginning of some name. When c breaks
                // that, it is taken off again, the name is resolved without it, and c is then read
                // as text.
                if (isNamedReferencePrefix(std::string_view(m_held).substr(1))) {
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
            // From the first digit on, the number is certain to be decoded, so its digits go into
            // m_value and not into m_held.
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
            // No digit followed the "&#x", so it goes out unchanged, with the x in the case it was
            // read in.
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
            // The ';' is used up with the number. Another byte is looked at again in state Text,
            // where it may be the '&' of the next reference.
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
    // The longest name wins, and the rest follows as text: for "&notit;" the held "&noti" matches
    // "not", giving the not sign and "i", after which "t;" is read as text.
    for (std::size_t length = name.size(); length > 0; --length) {
        if (const NamedReference* entry = findNamedReference(name.substr(0, length))) {
            out += entry->value;
            // name is a view into m_held, so the rest must be copied out before m_held is cleared.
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
    // The held "&#" or "&#x" is dropped unwritten, as the character replaces it.
    appendUtf8(out, numericReferenceCharacter(m_value));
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
