// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "SourceDecoder.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace entiform {

// Whether a script's type attribute names JSON: application/json, text/json and every
// application/...+json (application/ld+json too); an import map is not among them.
bool isJsonScriptType(std::string_view type);

// The strings of the JSON text page[begin, end) (valid UTF-8), each as its characters with
// their source bytes: an escape is one character (a surrogate pair too), not literal. Empty
// when the text is not one JSON value (comments, single quotes, a string left open, a missing
// comma), so that no string is taken from something else.
std::vector<std::vector<SourceChar>> jsonStrings(
    std::string_view page, std::size_t begin, std::size_t end);

} // namespace entiform
