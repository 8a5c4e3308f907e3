// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace entiform {

// Markup that makes the parser take time quadratic in its size: elements nested deeper than
// this, or one element with more attributes.
inline constexpr std::size_t kMaxOpenElements = 10000;
inline constexpr std::size_t kMaxAttributes = 10000;

// A cheap scan of the tags, before the page is parsed: empty when it keeps within the budget,
// else what it exceeds. Elements whose end tag may be left out (p, li, td, ...) and void ones
// are not counted as open; comments and the text of scripts and styles hold no tags.
std::string markupOverBudget(std::string_view page);

} // namespace entiform
