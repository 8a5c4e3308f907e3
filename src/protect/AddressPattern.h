// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace entiform {

// A run of characters of a text: [begin, end).
struct TextRange {
    std::size_t begin;
    std::size_t end;
};

// What counts as an e-mail address, looked for in the decoded text of a page:
//
//   local-part "@" domain
//
// - local-part: a dot-atom, one or more atoms joined by single dots, no dot at its start or end.
//   An atom is one or more of: ASCII letters and digits, ! # $ % * + ^ _ ` { | } ~ -, and
//   the characters of other scripts (every character from U+00C0 up except the multiplication
//   and division signs, the blocks of punctuation, symbols and spaces U+2000-U+2BFF,
//   U+3000-U+303F, U+FE30-U+FE4F, the full-width punctuation of U+FF00-U+FF65, U+FEFF and
//   U+FFFD). Of the rarer characters an address may hold, & ' / = ? are left out, so that a
//   URL's query ("?to=user@example.com"), an entity or quotes before an address are not taken
//   in, and the local part of "http://user@example.com/" is "user" (an address in a URL's
//   userinfo is an address too).
// - domain: two or more labels joined by single dots (so "user@localhost" is none); a label is
//   ASCII letters, digits and "-", and the characters of other scripts as above, neither
//   beginning nor ending with "-" (hyphens after the last label end the address); the last label
//   begins with a letter (so "pkg@1.2.3" is none), and labels after the last such one are left
//   out ("me@example.org.1" is "me@example.org", as a harvester reads it). A dot after the last
//   label ends the sentence, not the address.
// - The longest such run around each "@", scanned from the start; a match never overlaps the
//   one before.
std::vector<TextRange> findAddresses(std::u32string_view text);

// The mailto: URL of an attribute value: from a "mailto:" (any case) that starts the value
// after leading spaces, to the end of the value without trailing spaces; nullopt when the
// value is not a mailto: URL.
std::optional<TextRange> mailtoUrl(std::u32string_view value);

} // namespace entiform
