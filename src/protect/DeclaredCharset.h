// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace entiform {

// The encoding a meta element declares: its charset attribute, or the charset parameter of
// the content of an http-equiv="Content-Type"; nullopt when it declares none. Any argument may
// be null (the element lacks that attribute).
std::optional<std::string> metaCharset(
    const char* charset, const char* httpEquiv, const char* content);

} // namespace entiform
