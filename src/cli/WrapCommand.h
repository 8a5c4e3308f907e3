// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "EncodeCommand.h"
#include "Options.h"

#include <cstddef>

namespace entiform {

// Encodes the inputs into the wrap of the options and returns the exit status. The input is
// read whole first (one copy of it is held) and checked; then the output is written while the
// encoded text is made, as often as the wrap needs it. Nothing is written on a failure.
// With a wrap one line break at the very end of the input is not part of the text.
int wrapEncode(const EncodeOptions& options, const CommandStreams& streams, std::size_t chunkSize);

} // namespace entiform
