// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <string>
#include <string_view>

namespace entiform {

// A plain decoder of character references in HTML text, written apart from the program's own
// to check it: at each "&" the longest matching name of html5lib's table (not the program's, see
// make_oracle_names.py; by a walk over all of it) or a number, then the same mapping rules;
// everything else is copied. Works on the whole text at once, on its bytes; the text must be
// valid UTF-8.
std::string decodeHtmlReferences(std::string_view text);

} // namespace entiform
