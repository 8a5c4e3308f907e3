// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <cstdint>

namespace entiform {

inline constexpr std::uint32_t CF_UNICODETEXT = 13;

// Puts the text on the system clipboard under the format; only CF_UNICODETEXT is supported.
// Returns true when the clipboard took the text; any other format returns false and leaves the
// clipboard as it was.
bool SetClipboardText(const QString& text, std::uint32_t format);

} // namespace entiform
