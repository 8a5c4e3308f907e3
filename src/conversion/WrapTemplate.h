// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace entiform {

// A wrap of WrapEncoded as a sequence of parts, so that its output can be written while the
// encoded text is made, piece by piece.
struct WrapPart {
    enum Kind {
        Text, // fixed text, in text
        Encoded, // the whole encoded text
        FirstHalf, // its first length / 2 bytes
        SecondHalf, // the rest
        MailPrefix, // the encoded "mailto:"
    };
    Kind kind;
    std::string text;
};

// The parts of wrap item 1 to 4 in radix 10 or 16, taken from WrapEncoded itself.
std::vector<WrapPart> wrapTemplate(std::int16_t item, std::int16_t radix);

} // namespace entiform
