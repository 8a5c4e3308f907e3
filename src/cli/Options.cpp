// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "Options.h"

#include "MixOption.h"
#include "WrapEncoded.h"

#include <string_view>

namespace entiform {

namespace {

constexpr std::string_view kWrapPrefix = "--wrap=";

struct WrapName {
    std::string_view name;
    std::int16_t item;
};

// Names have to match in full, including case. The items come from WrapEncoded.h and must not be
// 0, which wrapItem() returns for an unknown name.
constexpr WrapName kWrapNames[] = {
    { "link", kWrapLink },
    { "mail", kWrapMail },
    { "script", kWrapScriptLink },
    { "script-mail", kWrapScriptMail },
};

std::int16_t wrapItem(std::string_view name)
{
    for (const auto& wrap : kWrapNames) {
        if (wrap.name == name)
            return wrap.item;
    }
    return 0;
}

// Encoding options that --decode does not take.
bool hasEncodingOption(const EncodeOptions& options)
{
    // Compares with the defaults of EncodeOptions, so a changed default or a new encoding option
    // has to be followed here.
    return options.radix != 10 || options.lineBreakFlag || options.wrapItem != 0 || options.mix;
}

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments)
{
    ParsedOptions parsed;
    EncodeOptions& options = parsed.options;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // A lone "-" and an empty argument count as inputs. After "--" everything does, so "--
        // --hex" reads a file named "--hex".
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            options.inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.action = CommandAction::ShowHelp;
            // Returns at once, so later arguments are not even checked: "--help --bad" shows the
            // help, while "--bad --help" fails at the first.
            return parsed;
        } else if (argument == "--version") {
            options.action = CommandAction::ShowVersion;
            return parsed;
        } else if (argument == "--decode" || argument == "-d") {
            options.action = CommandAction::Decode;
        } else if (argument == "--hex") {
            options.radix = 16;
        } else if (argument == "--br") {
            options.lineBreakFlag = true;
        } else if (takeMixOption(argument, options.mix, options.mixSeed, parsed.error)) {
            if (!parsed.error.empty())
                return parsed;
        } else if (argument.starts_with(kWrapPrefix)) {
            const std::string_view name = std::string_view(argument).substr(kWrapPrefix.size());
            // A repeated --wrap replaces the earlier one.
            options.wrapItem = wrapItem(name);
            if (options.wrapItem == 0) {
                parsed.error = "invalid value '" + std::string(name)
                    + "' for --wrap (use link, mail, script or script-mail)";
                return parsed;
            }
        } else if (argument == "--wrap") {
            parsed.error = "option '--wrap' needs a value: --wrap=link|mail|script|script-mail";
            return parsed;
        } else {
            parsed.error = "unknown option '" + argument + "'";
            return parsed;
        }
    }
    // Checked after the loop, so that "--hex -d" and "-d --hex" fail alike.
    if (options.action == CommandAction::Decode && hasEncodingOption(options))
        parsed.error = "--decode takes none of --hex, --br, --wrap and --mix";
    return parsed;
}

std::vector<std::string> inputPaths(const EncodeOptions& options)
{
    // Needed because parseOptions leaves the list empty when no file is named.
    return options.inputs.empty() ? std::vector<std::string> { "-" } : options.inputs;
}

} // namespace entiform
