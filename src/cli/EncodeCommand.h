// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "CommandStreams.h"

#include <cstddef>
#include <string>
#include <vector>

namespace entiform {

// Bytes of input read, checked and encoded before their output is written.
inline constexpr std::size_t kDefaultChunkSize = 128 * 1024;

// Runs entiform-encode with the arguments that follow the program name and returns its exit
// status (see ExitStatus.h). The input is read in chunks of chunkSize bytes.
int runEncodeCommand(const std::vector<std::string>& arguments, const CommandStreams& streams,
    std::size_t chunkSize = kDefaultChunkSize);

} // namespace entiform
