// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The command run in this process with small chunks: every chunk size and every cut between
// two files gives the output of one big chunk; invalid input keeps earlier chunks written.
#include "CapturedCommand.h"
#include "EncodeCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace entiform;

namespace {

namespace fs = std::filesystem;

CommandResult runCommand(
    const std::vector<std::string>& arguments, const std::string& input, std::size_t chunkSize)
{
    return runCaptured(input, [&](std::FILE* in, std::FILE* out, std::FILE* err) {
        return runEncodeCommand(arguments, { in, out, err }, chunkSize);
    });
}

// Two-, three- and four-byte characters, every kind of line break, references to decode, a
// byte order mark at the start and one inside.
const std::string kText = "\xEF\xBB\xBF"
                          "a\xC3\xA9\r\n\xE3\x81\x82\r\r\n\n\xF0\x9F\x98\x80 &amp;&#x41;&notin "
                          "\xEF\xBB\xBF\rz&#128512\n";

const std::vector<std::string> kArgumentSets[] = {
    {},
    { "--hex", "--br" },
    { "--mix=7" },
    { "--wrap=link" },
    { "--wrap=mail", "--hex", "--mix=3" },
    { "-d" },
};

TEST(ChunkedCommand, EveryChunkSizeGivesTheSameOutput)
{
    for (const auto& arguments : kArgumentSets) {
        const CommandResult whole = runCommand(arguments, kText, kDefaultChunkSize);
        ASSERT_EQ(whole.status, 0) << whole.err;
        ASSERT_FALSE(whole.out.empty());
        for (std::size_t chunk = 1; chunk <= kText.size() + 1; ++chunk) {
            const CommandResult result = runCommand(arguments, kText, chunk);
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.out, whole.out)
                << testing::PrintToString(arguments) << " chunk size " << chunk;
        }
    }
}

TEST(ChunkedCommand, ScriptHalvesAreCutAtTheSamePlaceForEveryChunkSize)
{
    const std::string text = "\xE3\x81\x82\xF0\x9F\x98\x80 taro@example.jp\n";
    const CommandResult whole = runCommand({ "--wrap=script-mail", "--mix=9" }, text, 1 << 20);
    ASSERT_EQ(whole.status, 0);
    for (std::size_t chunk = 1; chunk <= text.size(); ++chunk)
        EXPECT_EQ(runCommand({ "--wrap=script-mail", "--mix=9" }, text, chunk).out, whole.out)
            << chunk;
}

class ChunkedFiles : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "entiform-chunks-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string file(const std::string& name, const std::string& bytes) const
    {
        const fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path m_folder;
};

bool startsCharacter(const std::string& text, std::size_t at)
{
    return at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

TEST_F(ChunkedFiles, TextCutIntoTwoFilesAnywhereGivesTheSameOutput)
{
    const std::string text = kText.substr(3); // the files' own marks are added below
    for (const auto& arguments : kArgumentSets) {
        const CommandResult whole = runCommand(arguments, text, kDefaultChunkSize);
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            if (!startsCharacter(text, cut))
                continue;
            std::vector<std::string> withFiles = arguments;
            withFiles.push_back(file("1.txt", text.substr(0, cut)));
            withFiles.push_back(file("2.txt", "\xEF\xBB\xBF" + text.substr(cut)));
            for (const std::size_t chunk : { std::size_t(1), std::size_t(5), kDefaultChunkSize }) {
                const CommandResult result = runCommand(withFiles, "", chunk);
                EXPECT_EQ(result.out, whole.out) << testing::PrintToString(arguments) << " cut "
                                                 << cut << " chunk size " << chunk;
            }
        }
    }
}

TEST_F(ChunkedFiles, SequenceCutBetweenFilesIsInvalid)
{
    const CommandResult result
        = runCommand({ file("1.txt", "a\xE3\x81"), file("2.txt", "\x82") }, "", 2);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("1.txt: invalid UTF-8 at byte offset 1 (0xE3)"), std::string::npos)
        << result.err;
}

TEST(ChunkedCommand, InvalidInputKeepsTheOutputOfEarlierChunksOnly)
{
    const std::string input = "abcdefgh\xFF";
    const CommandResult chunked = runCommand({}, input, 4);
    EXPECT_EQ(chunked.status, 1);
    EXPECT_EQ(chunked.out, "&#97;&#98;&#99;&#100;&#101;&#102;&#103;&#104;");
    EXPECT_NE(
        chunked.err.find("<stdin>: invalid UTF-8 at byte offset 8 (0xFF)"), std::string::npos);

    const CommandResult cutInChunk = runCommand({}, input, 5);
    EXPECT_EQ(cutInChunk.out, "&#97;&#98;&#99;&#100;&#101;");

    const CommandResult oneChunk = runCommand({}, input, kDefaultChunkSize);
    EXPECT_EQ(oneChunk.status, 1);
    EXPECT_EQ(oneChunk.out, "");

    // Chunks "&#97", ";&#9", "8;\xC3(": the second reference ends in the chunk that fails.
    const CommandResult decoded = runCommand({ "-d" }, "&#97;&#98;\xC3(", 4);
    EXPECT_EQ(decoded.status, 1);
    EXPECT_EQ(decoded.out, "a");

    const CommandResult wrapped = runCommand({ "--wrap=link" }, input, 1);
    EXPECT_EQ(wrapped.status, 1);
    EXPECT_EQ(wrapped.out, "");
}

// Invalid bytes after a run of "z": where in them the fault shows (the first byte that cannot
// stand there), or kAtEnd when the end of the input cuts a character short.
constexpr std::size_t kAtEnd = std::string::npos;
struct InvalidBytes {
    const char* name;
    std::string bytes;
    std::size_t shows;
};
const InvalidBytes kInvalidBytes[] = {
    { "StrayContinuation", "\x80tail", 0 },
    { "LeadFF", "\xFFtail", 0 },
    { "OverlongLeadC0", "\xC0\x80tail", 0 },
    { "OverlongAfterE0", "\xE0\x80\xAFtail", 1 },
    { "Surrogate", "\xED\xA0\x80tail", 1 },
    { "AboveU10FFFF", "\xF4\x90\x80\x80tail", 1 },
    { "NoThirdByte", "\xE3\x81(tail", 2 },
    { "NoFourthByte", "\xF0\x9F\x98(tail", 3 },
    { "CutTwoBytes", "\xC3", kAtEnd },
    { "CutFourBytes", "\xF0\x9F\x98", kAtEnd },
};

// What each mode writes for one "z"; a wrap writes nothing of invalid input.
struct ModeOutput {
    std::vector<std::string> arguments;
    std::string perZ;
};
const ModeOutput kModes[] = {
    { {}, "&#122;" },
    { { "--hex", "--br" }, "&#x7A;" },
    { { "-d" }, "z" },
    { { "--wrap=link" }, "" },
    { { "--wrap=script-mail" }, "" },
};

// The whole chunks before the one in which the fault shows stay written, but for the start of
// the invalid character when they cut it; nothing else is.
void expectInvalidInputOutput(std::size_t zs, const InvalidBytes& invalid, std::size_t chunk)
{
    const std::string input = std::string(zs, 'z') + invalid.bytes;
    const std::size_t shows = invalid.shows == kAtEnd ? input.size() : zs + invalid.shows;
    const std::size_t written = std::min(shows / chunk * chunk, zs);
    const std::string message = "<stdin>: invalid UTF-8 at byte offset " + std::to_string(zs);
    for (const ModeOutput& mode : kModes) {
        const CommandResult result = runCommand(mode.arguments, input, chunk);
        std::string expected;
        for (std::size_t i = 0; !mode.perZ.empty() && i < written; ++i)
            expected += mode.perZ;
        const std::string where = testing::PrintToString(mode.arguments) + " " + invalid.name
            + " after " + std::to_string(zs) + " z, chunk size " + std::to_string(chunk);
        EXPECT_EQ(result.status, 1) << where;
        EXPECT_TRUE(result.out == expected) << where << ": " << result.out.size() << " bytes";
        EXPECT_NE(result.err.find(message), std::string::npos) << where << ": " << result.err;
    }
}

TEST(ChunkedCommand, InvalidInputWritesTheChunksBeforeTheFaultInEveryMode)
{
    for (const InvalidBytes& invalid : kInvalidBytes) {
        for (std::size_t chunk = 1; chunk <= 5; ++chunk) {
            for (std::size_t zs = 0; zs <= 3 * chunk; ++zs)
                expectInvalidInputOutput(zs, invalid, chunk);
        }
        for (std::size_t zs = kDefaultChunkSize - 4; zs <= kDefaultChunkSize + 1; ++zs)
            expectInvalidInputOutput(zs, invalid, kDefaultChunkSize);
    }
}

} // namespace
