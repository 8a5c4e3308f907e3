// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace entiform {

// Receives the bytes of the inputs from readInputs, in order.
class InputSink {
public:
    virtual ~InputSink() = default;
    InputSink(const InputSink&) = delete;
    InputSink& operator=(const InputSink&) = delete;
    InputSink(InputSink&&) = delete;
    InputSink& operator=(InputSink&&) = delete;

    // An input begins; skipped is the length of the byte order mark left out at its start (0
    // or 3), so that its first byte passed on has that offset in the file.
    virtual bool beginInput(const std::string& displayName, std::size_t skipped) = 0;
    virtual bool bytes(std::string_view piece) = 0;
    virtual bool endInput() = 0;
    // A whole chunk of input has been passed on: what it made may be written now.
    virtual bool endChunk() = 0;

protected:
    InputSink() = default;
};

enum class ReadOutcome {
    Done, // every input has been passed on
    Stopped, // a call of the sink returned false
    Failed, // an input could not be opened or read; see error
};

// Reads the files ("-" is standardInput) one after another and passes their bytes on, without
// the UTF-8 byte order mark at the start of each. The bytes are read into one chunk of
// chunkSize bytes, which fills across the ends of inputs; endChunk follows each full chunk (not
// the last one, which is the caller's to finish).
ReadOutcome readInputs(const std::vector<std::string>& paths, std::FILE* standardInput,
    std::size_t chunkSize, InputSink& sink, std::string& error);

} // namespace entiform
