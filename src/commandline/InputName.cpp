// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "InputName.h"

namespace entiform {

std::string inputDisplayName(const std::string& path) { return path == "-" ? "<stdin>" : path; }

} // namespace entiform
