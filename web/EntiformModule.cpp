// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "EntiformModule.h"

#include "EncodeReferences.h"
#include "MixedEncoding.h"
#include "ReferenceMix.h"
#include "StreamingDecoder.h"
#include "StreamingEncoder.h"
#include "Utf8Text.h"
#include "WrapEncoded.h"
#include "WrapTemplate.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// EMSCRIPTEN_KEEPALIVE keeps a function in the module and exports it to the page, though no C++
// code calls it; without it the linker may drop the function as dead code.
#define ENTIFORM_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define ENTIFORM_EXPORT
#endif

namespace entiform {

namespace {

// The module is built without exceptions: memory that runs out aborts it, and the page sees the
// abort as an exception of the call.
std::u16string g_result;
// The result of entiform_encode_utf8, and the room it was written in.
std::unique_ptr<char[]> g_bytes;
// Capacity of g_bytes in bytes. It only grows, so a later call with shorter input reuses the same
// buffer.
std::size_t g_bytesRoom = 0;
// Set only when entiform_encode_utf8 succeeds; after a refusal it still holds the count of the
// last successful call.
std::size_t g_bytesLength = 0;

bool hasLineBreak(std::u16string_view text)
{
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// Takes the int as the page passed it, so it has to run before the casts to int16_t: 65537 would
// narrow to 1 and pass as a real wrap.
bool knownWrap(int wrap) { return wrap >= 0 && wrap <= kWrapScriptMail; }

// A wrap with the encoded "mailto:" made by the caller, from the parts of WrapEncoded.
std::u16string wrapWithPrefix(std::u16string_view encoded, std::u16string_view prefix, int wrap)
{
    std::u16string out;
    // Counted in UTF-16 units and rounded down: 11 units split into 5 and 6. The cut may fall
    // inside a reference.
    const std::size_t half = encoded.size() / 2;
    // The 10 does not decide how the written "mailto:" is encoded, because each MailPrefix part is
    // filled from prefix.
    for (const WrapPart& part : wrapTemplate(static_cast<std::int16_t>(wrap), 10)) {
        switch (part.kind) {
        case WrapPart::Text:
            out.append(part.text.begin(), part.text.end());
            break;
        case WrapPart::Encoded:
            out.append(encoded);
            break;
        case WrapPart::FirstHalf:
            out.append(encoded.substr(0, half));
            break;
        case WrapPart::SecondHalf:
            out.append(encoded.substr(half));
            break;
        case WrapPart::MailPrefix:
            out.append(prefix);
            break;
        }
    }
    return out;
}

} // namespace

} // namespace entiform

using namespace entiform;

extern "C" {

ENTIFORM_EXPORT char16_t* entiform_alloc(std::size_t units)
{
    // malloc(0) may return null, which the caller would take for exhausted memory, so an empty
    // request still gets one byte.
    return static_cast<char16_t*>(std::malloc(units == 0 ? 1 : units * sizeof(char16_t)));
}

ENTIFORM_EXPORT void entiform_free(char16_t* buffer) { std::free(buffer); }

ENTIFORM_EXPORT int entiform_encode(
    const char16_t* text, std::size_t length, int radix, int br, int wrap)
{
    const std::u16string_view input(text, length);
    if ((radix != 10 && radix != 16) || !knownWrap(wrap))
        return kEntiformBadArgument;
    // Refused before anything is converted, so g_result still holds the earlier result.
    if (isScriptWrap(static_cast<std::int16_t>(wrap)) && hasLineBreak(input))
        return kEntiformLineBreakInScript;
    const auto radix16 = static_cast<std::int16_t>(radix);
    g_result = EncodeReferences(input, radix16, br != 0);
    if (wrap != 0)
        g_result = WrapEncoded(g_result, static_cast<std::int16_t>(wrap), radix16);
    return kEntiformOk;
}

ENTIFORM_EXPORT int entiform_encode_mixed(const char16_t* text, std::size_t length, int br,
    int wrap, std::uint32_t seedLow, std::uint32_t seedHigh)
{
    const std::u16string_view input(text, length);
    if (!knownWrap(wrap))
        return kEntiformBadArgument;
    if (isScriptWrap(static_cast<std::int16_t>(wrap)) && hasLineBreak(input))
        return kEntiformLineBreakInScript;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // Halves of high 1 and low 2 give 4294967298.
    ReferenceMix mix((static_cast<std::uint64_t>(seedHigh) << 32) | seedLow);
    if (wrap == 0) {
        g_result = encodeMixed(input, br != 0, mix);
    } else {
        // A statement of its own because both encodings draw from mix and C++ does not fix the
        // order in which arguments are evaluated; as two arguments, one seed could give different
        // output.
        const std::u16string prefix = encodeMixed(u"mailto:", false, mix);
        g_result = wrapWithPrefix(encodeMixed(input, br != 0, mix), prefix, wrap);
    }
    return kEntiformOk;
}

ENTIFORM_EXPORT int entiform_decode(const char16_t* text, std::size_t length)
{
    // The bytes of utf8FromUtf16 are valid UTF-8, and so is what the decoder makes of them.
    StreamingDecoder decoder;
    std::string decoded;
    // Both calls write to the same string, and finish comes last because only then is the input
    // known to be complete.
    decoder.decode(utf8FromUtf16(std::u16string_view(text, length)), decoded);
    decoder.finish(decoded);
    g_result = utf16FromUtf8(decoded);
    return kEntiformOk;
}

ENTIFORM_EXPORT char* entiform_alloc_bytes(std::size_t bytes)
{
    // Comes from malloc like entiform_alloc, which is why entiform_free can release either buffer.
    return static_cast<char*>(std::malloc(bytes == 0 ? 1 : bytes));
}

ENTIFORM_EXPORT int entiform_encode_utf8(const char* text, std::size_t length, int radix, int br)
{
    if (radix != 10 && radix != 16)
        return kEntiformBadArgument;
    // The encoder gets a bare pointer with no size, so the buffer must hold the largest possible
    // output beforehand.
    const std::size_t room = StreamingEncoder::maxOutput(length);
    if (room > g_bytesRoom) {
        // Frees the old buffer first, so that the two are never held at once; its contents are not
        // needed again.
        g_bytes.reset();
        g_bytes.reset(new char[room]); // left unset: the encoder writes before anything reads
        g_bytesRoom = room;
    }
    StreamingEncoder encoder(static_cast<std::int16_t>(radix), br != 0);
    encoder.beginInput();
    const std::optional<std::size_t> written
        = encoder.encode(std::string_view(text, length), g_bytes.get());
    if (!written || !encoder.endInput())
        return kEntiformBadArgument;
    g_bytesLength = *written;
    return kEntiformOk;
}

// Null until a first buffer is made. Ask again after each encoding, as a larger input moves the
// buffer.
ENTIFORM_EXPORT const char* entiform_bytes_data() { return g_bytes.get(); }

ENTIFORM_EXPORT std::size_t entiform_bytes_length() { return g_bytesLength; }

ENTIFORM_EXPORT const char16_t* entiform_result_data() { return g_result.data(); }

ENTIFORM_EXPORT std::size_t entiform_result_length() { return g_result.size(); }
}
