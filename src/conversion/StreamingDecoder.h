// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include "Utf8Stream.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace entiform {

// Turns UTF-8 text that holds character references back into plain UTF-8, as an HTML parser
// decodes references in text: decimal and hexadecimal references with or without their ";",
// every named reference (the legacy names also without ";"), U+FFFD for 0, surrogates and
// values above U+10FFFF, the windows-1252 characters for 0x80 to 0x9F. Everything else passes
// unchanged. Fed in pieces of any size, also cut inside a reference, with the same result.
class StreamingDecoder {
public:
    // Starts an input (a file) whose byte offsets begin at startOffset. A reference may begin
    // in one input and end in the next.
    void beginInput(std::size_t startOffset = 0);

    // Decodes the next piece, appending to out; false at an invalid UTF-8 byte (see
    // invalidOffset), and then nothing of the piece is written. A reference not yet ended is
    // held until the next piece or finish, and so is a character cut by the end of the piece,
    // which the next piece ends (or proves invalid).
    bool decode(std::string_view bytes, std::string& out);

    // Ends an input; false when it ends inside a character, which is then not written.
    bool endInput();

    // Ends the text: writes out what is held.
    void finish(std::string& out);

    std::size_t invalidOffset() const { return m_reader.invalidOffset(); }
    unsigned char invalidByte() const { return m_reader.invalidByte(); }

private:
    enum class State { Text, Ampersand, Named, Number, HexStart, Decimal, Hex };

    void walk(std::string_view bytes, std::string& out); // checked bytes, in order
    void step(unsigned char c, std::string& out); // one byte, as text or part of a reference
    void endNamed(std::string& out);
    void endNumber(std::string& out);
    void flushHeld(std::string& out);

    State m_state = State::Text;
    std::string m_held; // text after the "&" not yet decided, "&" included
    std::string m_cut; // the start of a character cut by the end of the last piece
    char32_t m_value = 0; // of a numeric reference, stopped just above U+10FFFF
    Utf8Stream m_reader;
};

} // namespace entiform
