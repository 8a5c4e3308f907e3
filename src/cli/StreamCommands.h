// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "EncodeCommand.h"
#include "Options.h"

#include <cstddef>
#include <optional>

namespace entiform {

class ReferenceMix;

// The mix of the options, or none; without a seed, a seed of its own for each run.
std::optional<ReferenceMix> referenceMix(const EncodeOptions& options);

// Encodes (without a wrap) or decodes the inputs chunk by chunk and returns the exit status.
// Each chunk is checked whole before its output is written; at an invalid byte the output of
// earlier chunks stays written.
int streamEncode(
    const EncodeOptions& options, const CommandStreams& streams, std::size_t chunkSize);
int streamDecode(
    const EncodeOptions& options, const CommandStreams& streams, std::size_t chunkSize);

} // namespace entiform
