// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ProtectOptions.h"

#include "MixOption.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace entiform {

namespace {

// Turns the command line into options in one pass from left to right, then checks the combinations
// that can be judged only once all arguments are read. Options and paths may be mixed, and a later
// --ext or --jobs replaces an earlier one. The helpers report a bad value by an empty result, and
// parseProtectOptions words the message. A caller must look at error before it uses options, which
// may be half filled by then.
constexpr std::string_view kExtPrefix = "--ext=";
constexpr std::string_view kJobsPrefix = "--jobs=";

std::optional<unsigned> parseJobs(std::string_view text)
{
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    // from_chars stops at the first character that is no digit, so "4x" gives 4 with end before
    // the "x" and is refused here; a sign, a space or an overflow is refused as well. 0 is no
    // valid count because options.jobs keeps it for the number of cores.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || jobs == 0
        || jobs > 1024)
        return std::nullopt;
    return jobs;
}

// "html,htm" as its names, without dots; empty when a name is empty.
std::vector<std::string> parseExtensions(std::string_view list)
{
    std::vector<std::string> names;
    for (;;) {
        const std::size_t comma = list.find(',');
        // Without a comma, substr(0, npos) takes the rest of the list, which is then the last
        // name. ".html,htm" gives "html" and "htm".
        std::string_view name = list.substr(0, comma);
        if (name.starts_with('.'))
            name.remove_prefix(1);
        // One empty name refuses the whole list, also the names already read: "html," ends in an
        // empty name after its comma.
        if (name.empty())
            return {};
        names.emplace_back(name);
        if (comma == std::string_view::npos)
            return names;
        list.remove_prefix(comma + 1);
    }
}

} // namespace

ParsedProtectOptions parseProtectOptions(const std::vector<std::string>& arguments)
{
    ParsedProtectOptions parsed;
    ProtectOptions& options = parsed.options;
    bool optionsEnded = false;
    bool check = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // This test comes first, so the branches below see only arguments that start with "-" and
        // stand before any "--". After "--", even "-i" is a path.
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            options.paths.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.action = ProtectAction::ShowHelp;
            // Returning here also skips the checks after the loop, so "--strict --help" shows the
            // help instead of an error.
            return parsed;
        } else if (argument == "--version") {
            options.action = ProtectAction::ShowVersion;
            return parsed;
        } else if (argument == "--check") {
            check = true;
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (argument == "-i" || argument == "--in-place") {
            options.inPlace = true;
        } else if (argument == "--strong") {
            options.strong = true;
        } else if (argument == "--hex") {
            options.radix = 16;
        } else if (takeMixOption(argument, options.mix, options.mixSeed, parsed.error)) {
            // The argument counts as taken even when its value is wrong; the filled error tells
            // the two apart.
            if (!parsed.error.empty())
                return parsed;
        } else if (argument.starts_with(kExtPrefix)) {
            options.extensions
                = parseExtensions(std::string_view(argument).substr(kExtPrefix.size()));
            if (options.extensions.empty()) {
                parsed.error = "invalid list for --ext (use names such as html,htm,xhtml)";
                return parsed;
            }
        } else if (argument == "-j" || argument == "--jobs" || argument.starts_with(kJobsPrefix)
            || (argument.starts_with("-j") && argument.size() > 2)) {
            std::string_view value;
            // Three forms give the value: "--jobs=4", "-j4", and "-j" or "--jobs" with the next
            // argument, which ++i consumes so that it does not become a path. The test for 'j'
            // keeps "--jobs", longer than two characters as well, out of the second form. With no
            // argument left, value stays empty and parseJobs refuses it.
            if (argument.starts_with(kJobsPrefix))
                value = std::string_view(argument).substr(kJobsPrefix.size());
            else if (argument.size() > 2 && argument[1] == 'j')
                value = std::string_view(argument).substr(2);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            const std::optional<unsigned> jobs = parseJobs(value);
            if (!jobs) {
                parsed.error = "invalid number of jobs '" + std::string(value)
                    + "' for -j (use a whole number from 1 to 1024)";
                return parsed;
            }
            options.jobs = *jobs;
        } else if (argument == "-q" || argument == "--quiet") {
            options.quiet = true;
            options.verbose = false;
        } else if (argument == "-v" || argument == "--verbose") {
            options.verbose = true;
            options.quiet = false;
        } else {
            parsed.error = "unknown option '" + argument + "'";
            return parsed;
        }
    }
    // Checked after the loop so that the order of the options does not matter: "-i --check" and
    // "--check -i" fail alike.
    if (check) {
        options.action = ProtectAction::Check;
        if (options.inPlace)
            parsed.error = "--check writes nothing: it takes no --in-place";
    } else if (options.strict) {
        parsed.error = "--strict is an option of --check";
    } else if (options.inPlace && options.paths.empty()) {
        parsed.error = "--in-place needs the files or folders to rewrite";
    } else if (options.inPlace
        && std::find(options.paths.begin(), options.paths.end(), "-") != options.paths.end()) {
        parsed.error = "--in-place cannot rewrite standard input ('-')";
    }
    return parsed;
}

} // namespace entiform
