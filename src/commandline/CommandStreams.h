// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstdio>

namespace entiform {

// The standard streams a command reads and writes.
struct CommandStreams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
};

} // namespace entiform
