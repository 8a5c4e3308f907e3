#pragma once

#include <string>
#include <string_view>

// Turns every line break of a text (LF, CR LF or a lone CR) into CR LF.
std::u16string normalizeLineBreaks(std::u16string_view text);
