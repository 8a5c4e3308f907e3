// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace entiform {

enum class ProtectAction { Protect, Check, ShowHelp, ShowVersion };

struct ProtectOptions {
    ProtectAction action = ProtectAction::Protect;
    std::int16_t radix = 10;
    bool mix = false;
    bool strong = false; // the stronger form: see StrongProtector.h
    std::optional<std::uint64_t> mixSeed; // without one, each page's own bytes give it
    bool inPlace = false;
    std::vector<std::string> extensions { "html", "htm" }; // of the files a folder gives
    unsigned jobs = 0; // files at a time; 0 for the number of cores
    bool strict = false; // --check: the notes fail it too
    bool quiet = false;
    bool verbose = false;
    std::vector<std::string> paths; // none: standard input
};

struct ParsedProtectOptions {
    ProtectOptions options;
    std::string error; // set when the command line is wrong
};

// Parses the arguments that follow the program name, in the style of entiform-encode:
// "--help" ("-h") and "--version" win over everything after them; "--" ends the options.
ParsedProtectOptions parseProtectOptions(const std::vector<std::string>& arguments);

} // namespace entiform
