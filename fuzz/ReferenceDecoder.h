// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace entiform {

// An independent decoder of numeric character references, for checking the encoder: "&#" decimal
// digits ";" and "&#x" / "&#X" hex digits ";" become their characters by the HTML rules (0, a
// surrogate or a value above U+10FFFF give U+FFFD; 0x80 to 0x9F go through the windows-1252
// table); with keepBreaks, CR LF (and "<br>" CR LF when brBeforeBreaks) become CR LF. Anything
// else, or a reference without its ";", makes the whole text undecodable (nullopt).
std::optional<std::u16string> decodeReferences(std::u16string_view encoded, bool brBeforeBreaks);

} // namespace entiform
