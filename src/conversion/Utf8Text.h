// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <string>
#include <string_view>

namespace entiform {

// Whole texts between UTF-16 and UTF-8, for callers that hold a text in one piece (the web
// module). A lone surrogate becomes U+FFFD, and so does each byte that is not part of a
// well-formed sequence.
std::string utf8FromUtf16(std::u16string_view text);
std::u16string utf16FromUtf8(std::string_view bytes);

} // namespace entiform
