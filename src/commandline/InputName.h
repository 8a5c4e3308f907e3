// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <string>

namespace entiform {

// The name of an input in messages: "<stdin>" for "-", else the path as given.
std::string inputDisplayName(const std::string& path);

} // namespace entiform
