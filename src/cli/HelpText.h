// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <string>

namespace entiform {

std::string helpText();
std::string versionText(); // "entiform-encode <version>" and a line break

} // namespace entiform
