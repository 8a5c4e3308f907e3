// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "WrapCommand.h"

#include "CommandReport.h"
#include "ExitStatus.h"
#include "HeldText.h"
#include "InputReader.h"
#include "OutputWriter.h"
#include "StreamCommands.h"
#include "StreamingEncoder.h"
#include "Utf8Stream.h"
#include "WrapEncoded.h"
#include "WrapTemplate.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace entiform {

namespace {

// Checks each input as UTF-8 and keeps its bytes.
class HoldingSink : public InputSink {
public:
    HoldingSink(HeldText& text, std::FILE* err)
        : m_text(text)
        , m_err(err)
    {
    }

    // Name and check state belong to one input, while m_text goes on growing over all of them.
    bool beginInput(const std::string& displayName, std::size_t skipped) override
    {
        m_name = displayName;
        m_reader.begin(skipped);
        return true;
    }

    bool bytes(std::string_view piece) override
    {
        // Only validity matters here, so the decoded code points are dropped; a piece is appended
        // only once it has passed.
        if (!m_reader.feed(piece, [](char32_t) {}))
            return invalid();
        m_text.append(piece);
        return true;
    }

    // An input can end in the middle of a character, which shows only here and not while its
    // pieces are fed.
    bool endInput() override { return m_reader.end() || invalid(); }
    bool endChunk() override { return true; }

private:
    // Always returns false, so that a caller can report the error and stop in one expression.
    bool invalid()
    {
        printInvalidUtf8(m_err, m_name, m_reader.invalidOffset(), m_reader.invalidByte());
        return false;
    }

    HeldText& m_text;
    std::FILE* m_err;
    Utf8Stream m_reader;
    std::string m_name;
};

// Encodes a held text (already checked) and passes the encoding on in pieces; the mix, if any,
// starts afresh each time, so that every pass makes the same text.
class Encoding {
public:
    Encoding(const EncodeOptions& options, std::size_t pieceSize)
        : m_options(options)
        , m_pieceSize(pieceSize)
        , m_buffer(std::make_unique_for_overwrite<char[]>(StreamingEncoder::maxOutput(pieceSize)))
    {
        // "mailto:" takes the first choices of the mix, the text the ones after them.
        constexpr std::string_view kMailto = "mailto:";
        // No line break flag is needed, as the prefix holds no line break.
        StreamingEncoder encoder(options.radix, false, referenceMix(options));
        m_mailPrefix.resize(StreamingEncoder::maxOutput(kMailto.size()));
        // The string is first sized for the longest possible output, then cut to the bytes really
        // written.
        m_mailPrefix.resize(encoder.encode(kMailto, m_mailPrefix.data()).value_or(0));
        // The mix is kept as it stands after the prefix. Each run hands this same state to a new
        // encoder, so the passes for the two halves of a script wrap agree byte for byte.
        m_mix = encoder.mix();
    }

    const std::string& mailPrefix() const { return m_mailPrefix; }

    // Calls visit with the encoding of text, in order; stops when visit returns false.
    bool run(const HeldText& text, const std::function<bool(std::string_view)>& visit) const
    {
        StreamingEncoder encoder(m_options.radix, m_options.lineBreakFlag, m_mix);
        bool going = true;
        text.forEachPiece(m_pieceSize, [&](std::string_view piece) {
            const std::size_t written = encoder.encode(piece, m_buffer.get()).value_or(0);
            // The view points into m_buffer, which the next piece overwrites, so visit must use
            // the bytes before it returns.
            going = visit({ m_buffer.get(), written });
            return going;
        });
        return going;
    }

    // Makes one full pass that only counts, using the same mix state as the passes that write.
    std::size_t length(const HeldText& text) const
    {
        std::size_t total = 0;
        run(text, [&](std::string_view piece) {
            total += piece.size();
            return true;
        });
        return total;
    }

private:
    // Held by reference, so the options must outlive this object.
    const EncodeOptions& m_options;
    std::string m_mailPrefix;
    std::optional<ReferenceMix> m_mix;
    std::size_t m_pieceSize;
    // Shared by all runs, even though run is const: two runs of one object must not overlap.
    std::unique_ptr<char[]> m_buffer;
};

// Writes the bytes of [begin, end) of a stream of pieces.
class RangeWriter {
public:
    RangeWriter(OutputWriter& writer, std::size_t begin, std::size_t end)
        : m_writer(writer)
        , m_begin(begin)
        , m_end(end)
    {
    }

    bool operator()(std::string_view piece)
    {
        // Both ends are clamped to the piece. With the range [25, 100) and a piece of 10 bytes at
        // offset 20, from is 25 and to is 30; a piece outside the range gives from == to and an
        // empty write.
        const std::size_t from = std::clamp(m_begin, m_offset, m_offset + piece.size());
        const std::size_t to = std::clamp(m_end, m_offset, m_offset + piece.size());
        m_offset += piece.size();
        // m_offset has already moved past the piece, so its start is found by subtracting the size
        // again: in that example 30 - 10 = 20, hence substr(5, 5).
        return m_writer.write(piece.substr(from - (m_offset - piece.size()), to - from));
    }

private:
    OutputWriter& m_writer;
    std::size_t m_begin;
    std::size_t m_end;
    std::size_t m_offset = 0;
};

bool writeWrap(const std::vector<WrapPart>& parts, const HeldText& text, const Encoding& encoding,
    OutputWriter& writer)
{
    // Only a split wrap needs the length beforehand, at the price of a third pass over the text.
    const bool halves = std::any_of(parts.begin(), parts.end(),
        [](const WrapPart& part) { return part.kind == WrapPart::FirstHalf; });
    const std::size_t length = halves ? encoding.length(text) : 0;
    // An odd length leaves the extra byte to the second half: 7 bytes are cut into 3 and 4. The
    // cut counts bytes and may fall inside a reference.
    const std::size_t half = length / 2;
    for (const WrapPart& part : parts) {
        bool written = true;
        switch (part.kind) {
        case WrapPart::Text:
            written = writer.write(part.text);
            break;
        case WrapPart::MailPrefix:
            written = writer.write(encoding.mailPrefix());
            break;
        case WrapPart::Encoded:
            written
                = encoding.run(text, [&](std::string_view piece) { return writer.write(piece); });
            break;
        case WrapPart::FirstHalf:
            // Each half gets a new RangeWriter, since its offset must start at 0 with the pass.
            written = encoding.run(text, RangeWriter(writer, 0, half));
            break;
        case WrapPart::SecondHalf:
            written = encoding.run(text, RangeWriter(writer, half, length));
            break;
        }
        if (!written)
            return false;
    }
    // The flush belongs to the result: bytes still held by the writer can fail here after every
    // write succeeded.
    return writer.flush();
}

} // namespace

int wrapEncode(const EncodeOptions& options, const CommandStreams& streams, std::size_t chunkSize)
{
    HeldText text;
    HoldingSink sink(text, streams.err);
    std::string error;
    switch (readInputs(inputPaths(options), streams.in, chunkSize, sink, error)) {
    case ReadOutcome::Done:
        break;
    case ReadOutcome::Stopped:
        // No message here, as the sink has already printed one.
        return ExitInvalidInput;
    case ReadOutcome::Failed:
        printError(streams.err, error);
        return ExitUsageError;
    }

    // Must come before the check below, or a script wrap would refuse a text whose only line break
    // is the one at its end.
    text.dropFinalLineBreak();
    if (isScriptWrap(options.wrapItem) && text.containsLineBreak()) {
        printError(streams.err,
            "the text holds a line break, which a script string cannot hold: the script "
            "could not run (remove the line break, or use --wrap=link or --wrap=mail)");
        return ExitInvalidInput;
    }

    OutputWriter writer(streams.out);
    const Encoding encoding(options, chunkSize);
    if (!writeWrap(wrapTemplate(options.wrapItem, options.radix), text, encoding, writer)) {
        printWriteError(streams.err, writer.errorNumber());
        return ExitUsageError;
    }
    return ExitSuccess;
}

} // namespace entiform
