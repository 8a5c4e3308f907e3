// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include "PageProtector.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace entiform {

struct PageCheck {
    PageOutcome outcome;
    std::string detail;
    std::size_t bomLength; // 3 for a UTF-8 byte order mark at the start, else 0
};

// Whether a page can be parsed: no byte order mark of UTF-16, no NUL byte, valid UTF-8.
PageCheck checkPage(std::string_view page);

// A seed for the mix taken from the page's own bytes (64-bit FNV-1a).
std::uint64_t pageSeed(std::string_view page);

} // namespace entiform
