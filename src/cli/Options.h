// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace entiform {

enum class CommandAction { Encode, Decode, ShowHelp, ShowVersion };

struct EncodeOptions {
    CommandAction action = CommandAction::Encode;
    std::int16_t radix = 10;
    bool lineBreakFlag = false;
    std::int16_t wrapItem = 0; // 0 for none, else the item of WrapEncoded
    bool mix = false; // decimal or hexadecimal at random for each reference
    std::optional<std::uint64_t> mixSeed; // makes the mix reproducible
    std::vector<std::string> inputs; // file names; "-" or none at all is standard input
};

struct ParsedOptions {
    EncodeOptions options;
    std::string error; // set when the command line is wrong
};

// Parses the arguments that follow the program name. "--help" ("-h") and "--version" win over
// everything after them; "--" ends the options.
ParsedOptions parseOptions(const std::vector<std::string>& arguments);

// The inputs to read: the files named, or standard input ("-") when there are none.
std::vector<std::string> inputPaths(const EncodeOptions& options);

} // namespace entiform
