#include "EncodeCommand.h"

#include "EncodeReferences.h"
#include "ExitStatus.h"
#include "HelpText.h"
#include "InputFiles.h"
#include "LineBreaks.h"
#include "Options.h"
#include "Utf16.h"
#include "Utf8.h"
#include "WrapEncoded.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace {

constexpr const char* kProgram = "entiform-encode";

void printError(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "%s: %s\n", kProgram, message.c_str());
}

// The inputs decoded and joined into one text; on failure a message is printed and the exit
// status is set.
std::optional<std::u16string> readText(
    const std::vector<std::string>& inputs, const CommandStreams& streams, int& status)
{
    std::u16string text;
    std::string bytes;
    std::string error;
    for (const std::string& path : inputs) {
        if (!readInput(path, streams.in, bytes, error)) {
            printError(streams.err, error);
            status = ExitUsageError;
            return std::nullopt;
        }
        Utf8DecodeResult decoded = decodeUtf8(bytes);
        if (decoded.invalidOffset) {
            const std::size_t offset = *decoded.invalidOffset;
            char detail[64];
            std::snprintf(detail, sizeof detail, "invalid UTF-8 at byte offset %zu (0x%02X)",
                offset, static_cast<unsigned>(static_cast<unsigned char>(bytes[offset])));
            printError(streams.err, inputDisplayName(path) + ": " + detail);
            status = ExitInvalidInput;
            return std::nullopt;
        }
        if (text.empty())
            text = std::move(decoded.text);
        else
            text += decoded.text;
    }
    return text;
}

bool writeBytes(std::FILE* out, std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

bool writeAndFlush(std::FILE* out, std::string_view bytes)
{
    return writeBytes(out, bytes) && std::fflush(out) == 0;
}

// Writes the text as UTF-8 in slices, so that no second copy of a large output is made.
bool writeText(std::FILE* out, std::u16string_view text)
{
    constexpr std::size_t kSlice = 1 << 16;
    while (!text.empty()) {
        std::size_t size = std::min(kSlice, text.size());
        if (size < text.size() && isHighSurrogate(text[size - 1]))
            --size; // keep a pair together
        if (!writeBytes(out, encodeUtf8(text.substr(0, size))))
            return false;
        text.remove_prefix(size);
    }
    return std::fflush(out) == 0;
}

} // namespace

int runEncodeCommand(const std::vector<std::string>& arguments, const CommandStreams& streams)
{
    const ParsedOptions parsed = parseOptions(arguments);
    if (!parsed.error.empty()) {
        printError(streams.err, parsed.error);
        std::fprintf(streams.err, "Try '%s --help' for more information.\n", kProgram);
        return ExitUsageError;
    }
    const EncodeOptions& options = parsed.options;
    if (options.action != CommandAction::Encode) {
        const std::string text
            = options.action == CommandAction::ShowHelp ? helpText() : versionText();
        return writeAndFlush(streams.out, text) ? ExitSuccess : ExitUsageError;
    }

    int status = ExitSuccess;
    const std::vector<std::string> inputs
        = options.inputs.empty() ? std::vector<std::string> { "-" } : options.inputs;
    std::u16string encoded;
    {
        std::optional<std::u16string> text = readText(inputs, streams, status);
        if (!text)
            return status;
        *text = normalizeLineBreaks(*text);
        encoded = EncodeReferences(*text, options.radix, options.lineBreakFlag);
    }
    if (options.wrapItem != 0)
        encoded = WrapEncoded(encoded, options.wrapItem, options.radix);

    if (!writeText(streams.out, encoded)) {
        printError(streams.err, std::string("cannot write the output: ") + std::strerror(errno));
        return ExitUsageError;
    }
    return ExitSuccess;
}
