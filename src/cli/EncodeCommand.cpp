// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "EncodeCommand.h"

#include "CommandReport.h"
#include "ExitStatus.h"
#include "HelpText.h"
#include "Options.h"
#include "OutputWriter.h"
#include "StreamCommands.h"
#include "WrapCommand.h"

#include <new>

namespace entiform {

namespace {

// Returns the exit status of the one action chosen. Encode leaves the switch, since it still has
// to choose between the wrapped and the plain path.
int run(const EncodeOptions& options, const CommandStreams& streams, std::size_t chunkSize)
{
    switch (options.action) {
    case CommandAction::ShowHelp:
    case CommandAction::ShowVersion: {
        OutputWriter writer(streams.out);
        const std::string text
            = options.action == CommandAction::ShowHelp ? helpText() : versionText();
        // The flush belongs to the check: a short text may fit in the stream's buffer, and its
        // failure then shows only here.
        if (writer.write(text) && writer.flush())
            return ExitSuccess;
        printWriteError(streams.err, writer.errorNumber());
        return ExitUsageError;
    }
    case CommandAction::Decode:
        return streamDecode(options, streams, chunkSize);
    case CommandAction::Encode:
        break;
    }
    // A wrap takes a path of its own, as it needs the whole input before it writes.
    if (options.wrapItem != 0)
        return wrapEncode(options, streams, chunkSize);
    return streamEncode(options, streams, chunkSize);
}

} // namespace

int runEncodeCommand(
    const std::vector<std::string>& arguments, const CommandStreams& streams, std::size_t chunkSize)
{
    // Covers parsing as well as the run, so running out of memory in either becomes a message and
    // status 2. Chunks written before that stay written.
    try {
        const ParsedOptions parsed = parseOptions(arguments);
        // Checked before run(), so a wrong command line reads no input and writes nothing to the
        // output.
        if (!parsed.error.empty()) {
            printError(streams.err, parsed.error);
            std::fprintf(streams.err, "Try 'entiform-encode --help' for more information.\n");
            return ExitUsageError;
        }
        return run(parsed.options, streams, chunkSize);
    } catch (const std::bad_alloc&) {
        printError(streams.err, "out of memory");
        return ExitUsageError;
    }
}

} // namespace entiform
