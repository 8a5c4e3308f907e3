// Encoder and wrappers: decoding the output gives back the input; only the allowed ASCII comes
// out; the script halves join to the encoded text.
#include "EncodeReferences.h"
#include "ReferenceDecoder.h"
#include "WrapEncoded.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isHigh(char16_t u) { return (u & 0xFC00) == 0xD800; }
bool isLow(char16_t u) { return (u & 0xFC00) == 0xDC00; }

// Units the HTML rules do not give back as themselves.
bool decodesBack(const std::u16string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u == 0 || (u >= 0x80 && u <= 0x9F) || isLow(u))
            return false;
        if (isHigh(u)) {
            if (i + 1 == text.size() || !isLow(text[i + 1]))
                return false;
            ++i;
        }
    }
    return true;
}

bool onlyAllowedAscii(const std::u16string& out, bool br)
{
    for (const char16_t c : out) {
        const bool ok = c == u'&' || c == u'#' || c == u'x' || c == u';' || c == u'\r' || c == u'\n'
            || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')
            || (br && (c == u'<' || c == u'b' || c == u'r' || c == u'>'));
        if (!ok)
            return false;
    }
    return true;
}

// The text between `start` and the next `end` after it, from position `from`.
std::u16string between(
    const std::u16string& s, std::u16string_view start, std::u16string_view end, std::size_t& from)
{
    const std::size_t a = s.find(start, from);
    check(a != std::u16string::npos);
    const std::size_t b = s.find(end, a + start.size());
    check(b != std::u16string::npos);
    from = b + end.size();
    return s.substr(a + start.size(), b - a - start.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool hex = data[0] & 1;
    const bool br = data[0] & 2;
    const std::int16_t radix = hex ? 16 : 10;
    std::u16string text((size - 1) / 2, u'\0');
    std::memcpy(text.data(), data + 1, text.size() * 2);

    const std::u16string encoded = EncodeReferences(text, radix, br);
    check(onlyAllowedAscii(encoded, br));
    check(EncodeReferences(text, 8, br).empty());

    const auto decoded = DecodeReferences(encoded, br);
    check(decoded.has_value());
    if (decodesBack(text))
        check(*decoded == text);

    const std::u16string link = WrapEncoded(encoded, 1, radix);
    check(link == u"<a href=\"" + encoded + u"\">" + encoded + u"</a>");

    for (const std::int16_t item : { std::int16_t(3), std::int16_t(4) }) {
        const std::u16string script = WrapEncoded(encoded, item, radix);
        std::size_t from = 0;
        const std::u16string s1 = between(script, u"s1=\"", u"\";\r\n", from);
        const std::u16string s2 = between(script, u"s2=\"", u"\";\r\n", from);
        check(s1 + s2 == encoded);
        check(s1.size() == encoded.size() / 2);
    }
    return 0;
}
