// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace entiform {

// A deterministic text of exactly `units` UTF-16 units, in CR LF lines: Japanese names and
// words, ASCII e-mail addresses and now and then an astral character (emoji, rare kanji).
// The same size always gives the same text.
std::u16string makeMixedText(std::size_t units);

// The text as UTF-8 (it holds no lone surrogate).
std::string mixedTextAsUtf8(std::u16string_view text);

} // namespace entiform
