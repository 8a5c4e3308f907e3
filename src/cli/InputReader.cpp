// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "InputReader.h"

#include "InputName.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace entiform {

namespace {

// Streams several inputs into one sink through a single buffer. readInputs opens each path in
// turn, readOne leaves out a leading byte order mark and announces the input's start and end, and
// ChunkReader hands bytes over as they arrive, calling endChunk whenever the buffer fills. A false
// from the sink ends the whole run as Stopped.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The fill position carries over between inputs: with a chunk of 8, unmarked files of 5 and 6
// bytes give one endChunk, after the second file's third byte.
class ChunkReader {
public:
    ChunkReader(std::size_t chunkSize, InputSink& sink)
        : m_chunk(std::make_unique<char[]>(chunkSize))
        , m_size(chunkSize)
        , m_sink(sink)
    {
    }

    // Passes bytes read elsewhere on through the chunk.
    bool put(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const std::size_t take = std::min(bytes.size(), m_size - m_fill);
            std::memcpy(m_chunk.get() + m_fill, bytes.data(), take);
            if (!pass(take))
                return false;
            bytes.remove_prefix(take);
        }
        return true;
    }

    // Reads the stream to its end; false when the sink stops it (read errors are left in the
    // stream's error flag).
    bool readAll(std::FILE* stream)
    {
        for (;;) {
            const std::size_t freeBytes = m_size - m_fill;
            const std::size_t count = std::fread(m_chunk.get() + m_fill, 1, freeBytes, stream);
            if (count > 0 && !pass(count))
                return false;
            // A short read means end of file or an error; a full one needs another round, even if
            // that reads nothing.
            if (count < freeBytes)
                return true;
        }
    }

private:
    bool pass(std::size_t count)
    {
        // The view points into the buffer, which later reads overwrite.
        if (!m_sink.bytes({ m_chunk.get() + m_fill, count }))
            return false;
        m_fill += count;
        if (m_fill < m_size)
            return true;
        // Reset before endChunk, so that m_fill stays below m_size and the next read has room.
        m_fill = 0;
        return m_sink.endChunk();
    }

    std::unique_ptr<char[]> m_chunk;
    std::size_t m_size;
    std::size_t m_fill = 0;
    InputSink& m_sink;
};

// Reads one input; on a read error sets errorNumber and returns Failed.
ReadOutcome readOne(const std::string& name, std::FILE* stream, ChunkReader& reader,
    InputSink& sink, int& errorNumber)
{
    char start[3];
    const std::size_t count = std::fread(start, 1, sizeof start, stream);
    const std::string_view head(start, count);
    const bool marked = head == kByteOrderMark;
    bool going = sink.beginInput(name, marked ? head.size() : 0) && (marked || reader.put(head))
        && reader.readAll(stream);
    // Tested first, so a read error outranks a stop by the sink, and endInput is not called for
    // that input.
    if (std::ferror(stream)) {
        errorNumber = errno;
        return ReadOutcome::Failed;
    }
    going = going && sink.endInput();
    return going ? ReadOutcome::Done : ReadOutcome::Stopped;
}

} // namespace

ReadOutcome readInputs(const std::vector<std::string>& paths, std::FILE* standardInput,
    std::size_t chunkSize, InputSink& sink, std::string& error)
{
    // With a size of 0 the reading loops would never advance.
    ChunkReader reader(std::max<std::size_t>(chunkSize, 1), sink);
    for (const std::string& path : paths) {
        const std::string name = inputDisplayName(path);
        std::FILE* stream = standardInput;
        if (path != "-") {
            stream = std::fopen(path.c_str(), "rb");
            if (!stream) {
                error = "cannot open '" + path + "': " + std::strerror(errno);
                return ReadOutcome::Failed;
            }
        }
        errno = 0;
        int errorNumber = 0;
        const ReadOutcome outcome = readOne(name, stream, reader, sink, errorNumber);
        // The caller keeps standardInput open; errorNumber already holds the reason, which fclose
        // could overwrite in errno.
        if (stream != standardInput)
            std::fclose(stream);
        if (outcome == ReadOutcome::Failed) {
            const std::string quoted = path == "-" ? name : "'" + path + "'";
            error = "cannot read " + quoted + ": " + std::strerror(errorNumber);
        }
        if (outcome != ReadOutcome::Done)
            return outcome;
    }
    return ReadOutcome::Done;
}

} // namespace entiform
