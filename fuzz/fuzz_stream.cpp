// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Streaming UTF-8 reader and encoder: the input cut into pieces of sizes the fuzzer chooses
// gives what the model reader and the UTF-16 encoder give in one piece (the same invalid offset,
// the same references and line breaks); a mix only changes the radix of each reference; the
// decoder reads the encoding the same cut into pieces as in one.
#include "Check.h"
#include "EncodeReferences.h"
#include "StreamingDecoder.h"
#include "StreamingEncoder.h"
#include "Utf8Model.h"
#include "Utf8Stream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace entiform;

namespace {

// Piece sizes from a seed: 0 to 2 * average bytes each.
class Cuts {
public:
    // The added 1 keeps a zero seed from giving a zero state, which the shifts in next() would
    // never leave.
    Cuts(std::uint32_t seed, std::size_t average)
        : m_state(seed * 2654435761u + 1)
        , m_range(2 * average + 1)
    {
    }

    // One xorshift step. The sizes depend on the seed alone, so a failing input is cut the same
    // way when it is run again.
    std::size_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state % m_range;
    }

private:
    std::uint32_t m_state;
    std::size_t m_range;
};

// The pieces are views into bytes, whose storage must outlive them. A size of 0 adds an empty
// piece and consumes nothing, so empty pieces are tested between full ones too.
std::vector<std::string_view> cut(std::string_view bytes, Cuts cuts)
{
    std::vector<std::string_view> pieces;
    while (!bytes.empty()) {
        const std::size_t size = std::min(cuts.next(), bytes.size());
        pieces.push_back(bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
    // Even an empty input gives one piece, and the last piece is an empty one.
    pieces.push_back({});
    return pieces;
}

// The code points the streaming reader gives for the pieces, or the invalid offset.
std::optional<std::u32string> readInPieces(
    const std::vector<std::string_view>& pieces, std::size_t& invalidOffset)
{
    // One reader takes all the pieces, so a sequence split between two of them must carry over. A
    // sequence still unfinished after the last piece can only be refused at end().
    Utf8Stream reader;
    reader.begin();
    std::u32string points;
    for (const std::string_view piece : pieces) {
        if (!reader.feed(piece, [&](char32_t c) { points += c; })) {
            invalidOffset = reader.invalidOffset();
            return std::nullopt;
        }
    }
    if (!reader.end()) {
        invalidOffset = reader.invalidOffset();
        return std::nullopt;
    }
    return points;
}

std::u16string withCrLfBreaks(std::u16string_view text)
{
    std::u16string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            result += u"\r\n";
            // CR LF is one break, so its LF is skipped; "\r\r\n" gives two breaks, and so does
            // "\n\r".
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string encodeInPieces(const std::vector<std::string_view>& pieces, std::int16_t radix, bool br,
    std::optional<ReferenceMix> mix)
{
    StreamingEncoder encoder(radix, br, mix);
    encoder.beginInput();
    std::string out;
    for (const std::string_view piece : pieces) {
        const std::size_t used = out.size();
        // encode gets a bare pointer and no size, so the room for the largest possible output must
        // exist before the call. The string then shrinks to what was written, and the next piece
        // follows directly.
        out.resize(used + StreamingEncoder::maxOutput(piece.size()));
        const auto written = encoder.encode(piece, out.data() + used);
        // The fuzz target comes here only with input the model accepted, so a refusal is an error.
        FUZZ_CHECK(written.has_value());
        out.resize(used + *written);
    }
    FUZZ_CHECK(encoder.endInput());
    return out;
}

// The text with every reference written in decimal.
std::string allDecimal(const std::string& encoded)
{
    std::string result;
    for (std::size_t i = 0; i < encoded.size();) {
        // Decimal references, "<br>" and line breaks are copied one char at a time; only a
        // lower-case "&#x" starts a conversion.
        if (encoded.compare(i, 3, "&#x") != 0) {
            result += encoded[i++];
            continue;
        }
        const std::size_t end = encoded.find(';', i);
        FUZZ_CHECK(end != std::string::npos);
        // In "&#x3042;" the semicolon is 7 chars after i, so 4 digits are read and "&#12354;" is
        // written.
        result += "&#" + std::to_string(std::stoul(encoded.substr(i + 3, end - i - 3), nullptr, 16))
            + ";";
        i = end + 1;
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Three bytes of settings come first; with exactly three the text is empty and still tested.
    if (size < 3)
        return 0;
    const bool hex = data[0] & 1;
    const bool br = data[0] & 2;
    // The upper six bits give an average of 1 to 64: 0x0B means hexadecimal, "<br>" and an average
    // of 3, so pieces of 0 to 6 bytes.
    const std::size_t average = 1 + (data[0] >> 2);
    const std::uint32_t seed = data[1] | (std::uint32_t { data[2] } << 8);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::vector<std::string_view> pieces = cut(bytes, Cuts(seed, average));

    const Utf8ModelResult whole = modelDecodeUtf8(bytes);
    std::size_t invalidOffset = 0;
    const std::optional<std::u32string> points = readInPieces(pieces, invalidOffset);
    FUZZ_CHECK(points.has_value() == !whole.invalidOffset.has_value());
    if (!points) {
        FUZZ_CHECK(invalidOffset == *whole.invalidOffset);
        return 0;
    }

    const std::int16_t radix = hex ? 16 : 10;
    const std::u16string expected16 = EncodeReferences(withCrLfBreaks(whole.text), radix, br);
    // References, "<br>" and line breaks are ASCII, so narrowing each unit loses nothing.
    const std::string expected(expected16.begin(), expected16.end());
    const std::string encoded = encodeInPieces(pieces, radix, br, std::nullopt);
    FUZZ_CHECK(encoded == expected);
    FUZZ_CHECK(encodeInPieces({ bytes, {} }, radix, br, std::nullopt) == expected);

    const std::string mixed = encodeInPieces(pieces, radix, br, ReferenceMix(seed));
    // Both runs start a mix from the same seed, so the radix chosen for a reference must not
    // depend on where the pieces end.
    FUZZ_CHECK(mixed == encodeInPieces({ bytes, {} }, radix, br, ReferenceMix(seed)));
    // Which references the mix writes in hexadecimal is not predicted here, so both sides are
    // brought to decimal; the expected text needs it too when radix is 16.
    FUZZ_CHECK(allDecimal(mixed) == allDecimal(expected));

    // Another seed draws other sizes, and the cuts can now fall inside a reference or a "<br>".
    const std::vector<std::string_view> encodedPieces = cut(encoded, Cuts(seed + 1, average));
    StreamingDecoder decoder;
    decoder.beginInput();
    std::string decoded;
    for (const std::string_view piece : encodedPieces)
        FUZZ_CHECK(decoder.decode(piece, decoded));
    FUZZ_CHECK(decoder.endInput());
    decoder.finish(decoded);
    StreamingDecoder oneGo;
    oneGo.beginInput();
    std::string decodedAtOnce;
    FUZZ_CHECK(oneGo.decode(encoded, decodedAtOnce));
    oneGo.finish(decodedAtOnce);
    // Both strings are complete only after finish, so the comparison has to wait for it.
    FUZZ_CHECK(decoded == decodedAtOnce);
    return 0;
}
