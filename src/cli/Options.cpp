#include "Options.h"

#include <string_view>

namespace {

constexpr std::string_view kWrapPrefix = "--wrap=";

struct WrapName {
    std::string_view name;
    std::int16_t item;
};

constexpr WrapName kWrapNames[] = {
    { "link", 1 },
    { "mail", 2 },
    { "script", 3 },
    { "script-mail", 4 },
};

std::int16_t wrapItem(std::string_view name)
{
    for (const auto& wrap : kWrapNames) {
        if (wrap.name == name)
            return wrap.item;
    }
    return 0;
}

} // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments)
{
    ParsedOptions parsed;
    EncodeOptions& options = parsed.options;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            options.inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            options.action = CommandAction::ShowHelp;
            return parsed;
        } else if (argument == "--version") {
            options.action = CommandAction::ShowVersion;
            return parsed;
        } else if (argument == "--hex") {
            options.radix = 16;
        } else if (argument == "--br") {
            options.lineBreakFlag = true;
        } else if (argument.starts_with(kWrapPrefix)) {
            const std::string_view name = std::string_view(argument).substr(kWrapPrefix.size());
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
    return parsed;
}
