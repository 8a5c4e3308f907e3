// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "MixedText.h"

#include "Utf16.h"
#include "Utf8Sequence.h"

#include <cstdint>
#include <string_view>

namespace entiform {

namespace {

// xorshift64*: fully specified, so every build makes the same text.
class Random {
public:
    // Returns a value from 0 to bound - 1, taken from the high half of the product; bound must not
    // be 0.
    std::uint32_t below(std::uint32_t bound)
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return static_cast<std::uint32_t>((m_state * 0x2545F4914F6CDD1Dull) >> 32) % bound;
    }

private:
    // The seed must not be zero: shifts and XORs would then keep the state at zero.
    std::uint64_t m_state = 0x9E3779B97F4A7C15ull;
};

constexpr std::u16string_view kKanji = u"山田川本中村小林佐藤鈴木高橋渡辺伊東京都大阪府横浜市"
                                       u"株式会社営業部電話番号住所様御中日本語文字変換太郎花子";
constexpr std::u16string_view kNames[] = { u"taro", u"hanako", u"info", u"sales", u"yamada",
    u"k.sato", u"support", u"webmaster", u"ichiro_s" };
constexpr std::u16string_view kDomains[]
    = { u"example.co.jp", u"example.com", u"mail.example.ne.jp", u"example.org" };
constexpr char32_t kAstral[] = { 0x1F600, 0x1F4E7, 0x20BB7, 0x2000B, 0x1F338 };

// Splits values from 0x10000 up into a surrogate pair. For 0x1F600 the offset is 0xF600, whose
// upper bits give 0xD83D; the low ten bits, 0x200, give 0xDE00. The low half needs no subtraction
// because 0x10000 has none of those bits set.
void appendCodePoint(std::u16string& text, char32_t value)
{
    if (value < 0x10000) {
        text += static_cast<char16_t>(value);
        return;
    }
    text += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
    text += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
}

// Each draw advances the shared generator, so adding, removing or reordering one changes all text
// after it.
void appendLine(std::u16string& text, Random& random)
{
    // The bound is drawn once, in the loop's initializer, and gives 2 to 5 characters. The draws
    // in the body don't affect it.
    for (std::uint32_t i = 2 + random.below(4); i > 0; --i)
        text += kKanji[random.below(static_cast<std::uint32_t>(kKanji.size()))];
    text += u' ';
    for (std::uint32_t i = 2 + random.below(6); i > 0; --i)
        text += static_cast<char16_t>(u'\u3041' + random.below(0x53)); // hiragana
    text += u" <";
    text += kNames[random.below(std::size(kNames))];
    appendCodePoint(text, u'0' + random.below(10));
    text += u'@';
    text += kDomains[random.below(std::size(kDomains))];
    text += u'>';
    if (random.below(16) == 0)
        appendCodePoint(text, kAstral[random.below(std::size(kAstral))]);
    text += u"\r\n";
}

} // namespace

std::u16string makeMixedText(std::size_t units)
{
    std::u16string text;
    // A line has at most 49 units and starts below the limit, so 128 spare units avoid a
    // reallocation.
    text.reserve(units + 128);
    Random random;
    while (text.size() < units)
        appendLine(text, random);
    // The cut may fall anywhere in a line, even between CR and LF. If it splits a pair, the high
    // half is replaced, not removed, to keep the length exact.
    text.resize(units);
    // Never end in half a pair.
    if (!text.empty() && (text.back() & 0xFC00) == 0xD800)
        text.back() = u'.';
    return text;
}

// Joins each surrogate pair into one code point before encoding, and skips its second unit. Four
// bytes hold the longest UTF-8 sequence.
std::string mixedTextAsUtf8(std::u16string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t value = text[i];
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            value = combineSurrogates(text[i], text[i + 1]);
            ++i;
        }
        char sequence[4];
        bytes.append(sequence, encodeUtf8Sequence(value, sequence));
    }
    return bytes;
}

} // namespace entiform
