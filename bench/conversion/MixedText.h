#pragma once

#include <cstddef>
#include <string>

namespace entiform {

// A deterministic text of exactly `units` UTF-16 units, in CR LF lines: Japanese names and
// words, ASCII e-mail addresses and now and then an astral character (emoji, rare kanji).
// The same size always gives the same text.
std::u16string makeMixedText(std::size_t units);

} // namespace entiform
