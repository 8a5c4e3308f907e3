// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <string>

namespace entiform {

std::string protectHelpText();
std::string protectVersionText(); // "entiform-protect <version>" and a line break

} // namespace entiform
