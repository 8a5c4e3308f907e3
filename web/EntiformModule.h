// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

// The C interface of the page's module: the conversion core behind plain functions on UTF-16
// buffers in the module's memory. Each call keeps its result until the next call; its units are
// at entiform_result_data() and their number is entiform_result_length().

#include <cstddef>
#include <cstdint>

extern "C" {

// Room for units UTF-16 units of input, freed with entiform_free; null when memory runs out.
char16_t* entiform_alloc(std::size_t units);
void entiform_free(char16_t* buffer);

// Status of a conversion.
enum EntiformStatus : int {
    kEntiformOk = 0,
    kEntiformLineBreakInScript = 1, // a script wrap of a text with a line break: nothing made
    kEntiformBadArgument = 2, // an unknown radix or wrap
};

// Encodes text as the window does (EncodeReferences: CR LF pairs are line breaks, with "<br>"
// in front when br is set). wrap 0 gives the references alone, 1 to 4 the wraps of WrapEncoded.
int entiform_encode(const char16_t* text, std::size_t length, int radix, int br, int wrap);

// The same with decimal or hexadecimal chosen at random for each reference, reproducibly for the
// 64-bit seed given in two halves, as the command line's --mix=SEED: with a wrap the encoded
// "mailto:" takes the first choices (also when the wrap has no mail prefix).
int entiform_encode_mixed(const char16_t* text, std::size_t length, int br, int wrap,
    std::uint32_t seedLow, std::uint32_t seedHigh);

// References back to text, as the command line's --decode; a lone surrogate reads as U+FFFD.
int entiform_decode(const char16_t* text, std::size_t length);

const char16_t* entiform_result_data();
std::size_t entiform_result_length();

// Room for bytes bytes of UTF-8 input, freed with entiform_free.
char* entiform_alloc_bytes(std::size_t bytes);

// entiform_encode without a wrap on valid UTF-8 (no lone surrogate) whose line breaks are LF
// (the page's text box), each written as CR LF: the references as ASCII bytes, at
// entiform_bytes_data() for entiform_bytes_length() bytes until the next call. Invalid UTF-8
// gives kEntiformBadArgument.
int entiform_encode_utf8(const char* text, std::size_t length, int radix, int br);
const char* entiform_bytes_data();
std::size_t entiform_bytes_length();
}
