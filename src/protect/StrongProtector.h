// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "PageProtector.h"

#include <string_view>

namespace entiform {

// protectPage, then the stronger form over its result, which every browser, copy, screen
// reader and text browser still reads as the same address:
// - in text (but title and textarea, which show markup as text), an empty comment "<!---->"
//   before the "@" of each address, so that no text node of the page holds a whole address;
// - in a mailto: URL, each address percent-encoded ("%40" for "@"), those characters written as
//   references, which a mail client decodes.
// The edits are one edit of the whole page when anything changes. The findings are those of
// protectPage and, at their place in the page, the addresses only the stronger form changes.
// A page in the stronger form gets no edits.
ProtectedPage protectPageStrongly(std::string_view page, const ProtectSettings& settings);

} // namespace entiform
