// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "TranscodedPage.h"

#include "Utf8Sequence.h"

#include <algorithm>
#include <array>
#include <iconv.h>

namespace entiform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One character of bytes through iconv, or U+FFFD when the encoding does not define it.
class CharacterDecoder {
public:
    explicit CharacterDecoder(const char* encoding)
        : m_iconv(::iconv_open("UTF-32LE", encoding))
    {
    }
    ~CharacterDecoder()
    {
        if (m_iconv != reinterpret_cast<iconv_t>(-1))
            ::iconv_close(m_iconv);
    }
    CharacterDecoder(const CharacterDecoder&) = delete;
    CharacterDecoder& operator=(const CharacterDecoder&) = delete;

    char32_t decode(std::string_view bytes)
    {
        if (m_iconv == reinterpret_cast<iconv_t>(-1))
            return kReplacement;
        std::array<char, 8> in {};
        std::copy(bytes.begin(), bytes.end(), in.begin());
        std::array<unsigned char, 8> out {};
        char* inPointer = in.data();
        std::size_t inLeft = bytes.size();
        char* outPointer = reinterpret_cast<char*>(out.data());
        std::size_t outLeft = out.size();
        const std::size_t done = ::iconv(m_iconv, &inPointer, &inLeft, &outPointer, &outLeft);
        ::iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
        if (done == static_cast<std::size_t>(-1) || inLeft != 0 || out.size() - outLeft != 4)
            return kReplacement;
        return char32_t { out[0] } | char32_t { out[1] } << 8 | char32_t { out[2] } << 16
            | char32_t { out[3] } << 24;
    }

private:
    iconv_t m_iconv;
};

bool inRange(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

} // namespace

TranscodedPage::TranscodedPage(std::string_view page, const PageEncoding& encoding)
{
    CharacterDecoder decoder(encoding.iconvName);
    m_text.reserve(page.size() + page.size() / 2);
    std::array<char32_t, 128> high {};
    if (!encoding.multiByte) {
        for (int c = 0x80; c <= 0xFF; ++c)
            high[static_cast<std::size_t>(c - 0x80)] = decoder.decode(
                std::string_view(std::array<char, 1> { static_cast<char>(c) }.data(), 1));
    }
    const bool eucJp = encoding.name == "EUC-JP";
    std::size_t p = 0;
    while (p < page.size()) {
        const auto lead = static_cast<unsigned char>(page[p]);
        if (lead < 0x80) {
            m_text.push_back(static_cast<char>(lead));
            ++p;
            continue;
        }
        if (!encoding.multiByte) {
            add(high[lead - 0x80], p + 1);
            ++p;
            continue;
        }
        // The Encoding Standard's EUC-JP and EUC-KR: a lead byte and the trail bytes its range
        // allows; where they make no character, an error that ends before a byte of ASCII,
        // which is read again as itself.
        const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(page[p + i]); };
        std::size_t need = 2;
        unsigned char low = 0xA1;
        unsigned char highest = 0xFE;
        bool validLead = true;
        if (eucJp) {
            validLead = lead == 0x8E || lead == 0x8F || inRange(lead, 0xA1, 0xFE);
            need = lead == 0x8F ? 3 : 2;
            highest = lead == 0x8E ? 0xDF : 0xFE;
        } else {
            validLead = inRange(lead, 0x81, 0xFE);
            low = 0x41;
        }
        if (!validLead) {
            add(kReplacement, p + 1);
            ++p;
            continue;
        }
        std::size_t taken = 1;
        while (taken < need && p + taken < page.size() && inRange(byteAt(taken), low, highest))
            ++taken;
        char32_t value = kReplacement;
        std::size_t length = taken;
        if (taken == need) {
            value = decoder.decode(page.substr(p, need));
            if (value == kReplacement && byteAt(need - 1) < 0x80)
                length = need - 1;
        } else if (p + taken < page.size() && byteAt(taken) >= 0x80) {
            length = taken + 1;
        }
        add(value, p + length);
        p += length;
    }
}
void TranscodedPage::add(char32_t value, std::size_t pageEnd)
{
    appendUtf8(m_text, value);
    m_anchors.push_back({ m_text.size(), pageEnd });
}

std::size_t TranscodedPage::pageOffset(std::size_t offset) const
{
    const auto after = std::upper_bound(m_anchors.begin(), m_anchors.end(), offset,
        [](std::size_t value, const Anchor& anchor) { return value < anchor.text; });
    if (after == m_anchors.begin())
        return offset;
    const Anchor& anchor = *std::prev(after);
    return anchor.page + (offset - anchor.text);
}

} // namespace entiform
