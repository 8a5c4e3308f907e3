// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <string>
#include <string_view>

namespace entiform {

enum class EncodingKind {
    Utf8,
    // Every byte below 0x80 is that ASCII character: the single-byte encodings, EUC-JP, EUC-KR.
    AsciiCompatible,
    // A byte below 0x80 can be part of another character (Shift_JIS, Big5, GBK, GB18030,
    // ISO-2022-JP, UTF-16), or the label names no encoding.
    Other,
};

struct PageEncoding {
    EncodingKind kind = EncodingKind::Other;
    std::string name; // its name in the Encoding Standard ("windows-1252"); empty when unknown
    const char* iconvName = nullptr; // for AsciiCompatible: the name iconv knows it by
    bool multiByte = false; // EUC-JP or EUC-KR
};

// The encoding a label names, as the Encoding Standard maps labels (so "iso-8859-1" and
// "us-ascii" are windows-1252), spaces around it and case ignored.
PageEncoding encodingOfLabel(std::string_view label);

} // namespace entiform
