// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "StreamCommands.h"

#include "CommandReport.h"
#include "ExitStatus.h"
#include "InputReader.h"
#include "OutputWriter.h"
#include "ReferenceMix.h"
#include "StreamingDecoder.h"
#include "StreamingEncoder.h"

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace entiform {

namespace {

// What both filters share: the output of the chunk so far is written when the chunk is full;
// the exit status of a stop.
template <typename Coder> class FilterSink : public InputSink {
public:
    // Keeps references to the coder and the streams, so both have to outlive the sink, as they do
    // in runFilter.
    FilterSink(Coder& coder, const CommandStreams& streams)
        : m_coder(coder)
        , m_streams(streams)
        , m_writer(streams.out)
    {
    }

    bool beginInput(const std::string& displayName, std::size_t skipped) override
    {
        m_name = displayName;
        m_coder.beginInput(skipped);
        return true;
    }

    // invalid() returns false, which makes readInputs stop with Stopped; the reason is by then
    // printed and kept in m_status.
    bool bytes(std::string_view piece) override { return m_coder.code(piece) || invalid(); }

    bool endInput() override { return m_coder.endInput() || invalid(); }

    bool endChunk() override
    {
        // The output is written before it is cleared, as output() is a view of the coder's own
        // buffer.
        const bool written = m_writer.write(m_coder.output());
        m_coder.clearOutput();
        if (!written) {
            printWriteError(m_streams.err, m_writer.errorNumber());
            m_status = ExitUsageError;
        }
        return written;
    }

    // Writes what is left once every input has been read.
    int finish()
    {
        // Comes first because the decoder may add output here that it held back for more input.
        // The last chunk, full or not, is then written by endChunk, and the flush brings out
        // errors the stream's buffer still hides.
        m_coder.finish();
        if (!endChunk())
            return m_status;
        if (!m_writer.flush()) {
            printWriteError(m_streams.err, m_writer.errorNumber());
            return ExitUsageError;
        }
        return ExitSuccess;
    }

    int status() const { return m_status; }

private:
    // Reports the fault and sets status 1. The run then ends without finish(), so output of the
    // current chunk is dropped, while that of earlier chunks has been written.
    bool invalid()
    {
        printInvalidUtf8(m_streams.err, m_name, m_coder.invalidOffset(), m_coder.invalidByte());
        m_status = ExitInvalidInput;
        return false;
    }

    Coder& m_coder;
    const CommandStreams& m_streams;
    OutputWriter m_writer;
    std::string m_name;
    int m_status = ExitSuccess;
};

// The encoder as a filter, its output in a buffer that grows to a chunk's and stays there.
class EncodeFilter {
public:
    explicit EncodeFilter(const EncodeOptions& options)
        : m_encoder(options.radix, options.lineBreakFlag, referenceMix(options))
    {
    }

    void beginInput(std::size_t skipped) { m_encoder.beginInput(skipped); }
    bool endInput() { return m_encoder.endInput(); }
    // Empty, but FilterSink calls it on either coder.
    void finish() { }
    std::size_t invalidOffset() const { return m_encoder.invalidOffset(); }
    unsigned char invalidByte() const { return m_encoder.invalidByte(); }
    // Valid until the next code(), which may move the buffer.
    std::string_view output() const { return { m_buffer.get(), m_used }; }
    void clearOutput() { m_used = 0; }

    bool code(std::string_view piece)
    {
        // Makes room for the longest possible output first, since encode() gets only a pointer and
        // no size.
        reserve(m_used + StreamingEncoder::maxOutput(piece.size()));
        const std::optional<std::size_t> written = m_encoder.encode(piece, m_buffer.get() + m_used);
        // A failed piece adds nothing to the count, so whatever it left in the buffer is not part
        // of output().
        m_used += written.value_or(0);
        return written.has_value();
    }

private:
    // Grows to just the size asked for and never shrinks. Only the m_used bytes are carried over;
    // the rest of the new buffer is uninitialised.
    void reserve(std::size_t size)
    {
        if (size <= m_capacity)
            return;
        auto bigger = std::make_unique_for_overwrite<char[]>(size);
        // Before the first allocation m_buffer is null, and memcpy must not be given that.
        if (m_used > 0)
            std::memcpy(bigger.get(), m_buffer.get(), m_used);
        m_buffer = std::move(bigger);
        m_capacity = size;
    }

    StreamingEncoder m_encoder;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
};

// Offers the same calls as EncodeFilter, which is all FilterSink needs, as it takes its coder as a
// template parameter. A new call there has to be added to both.
class DecodeFilter {
public:
    void beginInput(std::size_t skipped) { m_decoder.beginInput(skipped); }
    bool endInput() { return m_decoder.endInput(); }
    void finish() { m_decoder.finish(m_output); }
    std::size_t invalidOffset() const { return m_decoder.invalidOffset(); }
    unsigned char invalidByte() const { return m_decoder.invalidByte(); }
    std::string_view output() const { return m_output; }
    void clearOutput() { m_output.clear(); }
    bool code(std::string_view piece) { return m_decoder.decode(piece, m_output); }

private:
    StreamingDecoder m_decoder;
    std::string m_output;
};

template <typename Coder>
int runFilter(Coder& coder, const EncodeOptions& options, const CommandStreams& streams,
    std::size_t chunkSize)
{
    FilterSink<Coder> sink(coder, streams);
    std::string error;
    // Each outcome has one place that reports it: the sink has already printed its message for
    // Stopped, and Failed is printed below. On a failed read the output of the unfinished chunk is
    // not written.
    switch (readInputs(inputPaths(options), streams.in, chunkSize, sink, error)) {
    case ReadOutcome::Done:
        return sink.finish();
    case ReadOutcome::Stopped:
        return sink.status();
    case ReadOutcome::Failed:
        break;
    }
    printError(streams.err, error);
    return ExitUsageError;
}

} // namespace

std::optional<ReferenceMix> referenceMix(const EncodeOptions& options)
{
    if (!options.mix)
        return std::nullopt;
    // Tests whether a seed was given, not its value, so "--mix=0" is a fixed seed like any other.
    if (options.mixSeed)
        return ReferenceMix(*options.mixSeed);
    std::random_device device;
    // Joins two 32-bit draws into one 64-bit seed: 1 and 2 give 0x0000000100000002. The first is
    // widened before the shift, as shifting a 32-bit value by 32 is undefined.
    return ReferenceMix((std::uint64_t { device() } << 32) ^ device());
}

int streamEncode(const EncodeOptions& options, const CommandStreams& streams, std::size_t chunkSize)
{
    // Made anew for each run, so no encoder state or random sequence carries over from an earlier
    // call.
    EncodeFilter filter(options);
    return runFilter(filter, options, streams, chunkSize);
}

int streamDecode(const EncodeOptions& options, const CommandStreams& streams, std::size_t chunkSize)
{
    // Only the inputs in options matter from here on; the decoder takes no settings.
    DecodeFilter filter;
    return runFilter(filter, options, streams, chunkSize);
}

} // namespace entiform
