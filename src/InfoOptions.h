// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <optional>

namespace entiform {

// "--help" and "--version", answered on standard output before any window or display is
// touched. Returns the exit status when the command line asks for one of them (the first one
// named wins), nothing otherwise; every other argument is left to the application as before.
std::optional<int> answerInfoOption(int argc, char** argv);

} // namespace entiform
