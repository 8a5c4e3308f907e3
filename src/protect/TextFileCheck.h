// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "ProtectFile.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace entiform {

// Whether --check reads a file of this name as a site's other text (not a page): .txt (and
// Sphinx's _sources), .xml (feeds, sitemaps), .json, .js, .mjs, .css, .md, .csv.
bool isSiteTextName(std::string_view fileName);

// --check of a site's other file: each readable address in its bytes (UTF-8, or another
// encoding's ASCII) is a note (listed with listNotes), for nothing protects it there.
FileOutcome checkTextFile(const std::string& path, std::size_t maxBytes, bool listNotes);

} // namespace entiform
