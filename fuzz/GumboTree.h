// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <string>
#include <string_view>

namespace entiform {

// The document gumbo builds from a page, written out as text: every node's kind, tag, attribute
// names and values (decoded) and text, in tree order. Two pages that give the same text mean
// the same to the parser. A leading byte order mark is not part of the page.
std::string gumboTree(std::string_view page);

} // namespace entiform
