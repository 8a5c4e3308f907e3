// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "CodePage932.h"

#include <cerrno>
#include <iconv.h>

namespace entiform {

namespace {

// One iconv descriptor for the length of one conversion.
class Converter {
public:
    // A failed iconv_open gives (iconv_t)-1, which valid() tests for.
    Converter(const char* to, const char* from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        // iconv_close may only get a descriptor that iconv_open really opened.
        if (valid())
            iconv_close(m_cd);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns the errno that stopped it, 0 at the end of the input.
    int convert(const char*& in, size_t& inLeft, QByteArray& out)
    {
        // Each pass fills at most one buffer. E2BIG only means that the buffer is full, so the
        // loop goes on with the remaining input. On another error, in and inLeft stand at the
        // bytes that stopped it, and the caller must step over them before calling again.
        while (inLeft > 0) {
            char buffer[4096];
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            char* inPtr = const_cast<char*>(in);
            const size_t result = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            in = inPtr;
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
            if (result == static_cast<size_t>(-1) && errno != E2BIG)
                return errno;
        }
        return 0;
    }

private:
    iconv_t m_cd;
};

} // namespace

QByteArray toCodePage932(QStringView text)
{
    QByteArray out;
    Converter converter("CP932", "UTF-16LE");
    if (!converter.valid())
        return out;
    // One UTF-16 unit takes at most two bytes in the code page.
    out.reserve(text.size() * 2);
    const char* base = reinterpret_cast<const char*>(text.utf16());
    const char* in = base;
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    while (converter.convert(in, inLeft, out) != 0) {
        // An unmappable character (or a lone surrogate): one '?' for the code point.
        out.append('?');
        // The byte offset halves to the index of the unit that stopped the conversion.
        const qsizetype index = (in - base) / 2;
        // A surrogate pair is skipped as four bytes, so an emoji gives one '?' and not two.
        size_t skip = 2;
        if (text[index].isHighSurrogate() && index + 1 < text.size()
            && text[index + 1].isLowSurrogate())
            skip = 4;
        in += skip;
        inLeft -= skip;
    }
    return out;
}

QString fromCodePage932(QByteArrayView bytes)
{
    QByteArray out;
    Converter converter("UTF-16LE", "CP932");
    if (!converter.valid())
        return QString();
    const char* in = bytes.data();
    size_t inLeft = static_cast<size_t>(bytes.size());
    for (;;) {
        const int error = converter.convert(in, inLeft, out);
        // iconv reports a character cut off by the end of the input as EINVAL; a malformed one
        // gives EILSEQ and goes on below.
        if (error == 0 || error == EINVAL)
            break;
        const char16_t replacement = 0xFFFD;
        out.append(reinterpret_cast<const char*>(&replacement), 2);
        // Skips a single byte, so the byte after a bad lead byte can still form a character of its
        // own.
        ++in;
        --inLeft;
    }
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size() / 2);
}

} // namespace entiform
