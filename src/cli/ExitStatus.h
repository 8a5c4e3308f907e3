// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

namespace entiform {

// Exit statuses of entiform-encode.
enum ExitStatus : int {
    ExitSuccess = 0,
    ExitInvalidInput = 1, // an input is not valid UTF-8, or a script wrap of a text with a break
    ExitUsageError = 2, // bad command line, unreadable input, failed output or out of memory
};

} // namespace entiform
