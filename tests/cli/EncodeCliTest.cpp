// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace entiform;

namespace {

namespace fs = std::filesystem;

// A folder of sample inputs shared by all cases of a suite.
class CliTest : public testing::Test {
protected:
    // googletest calls this once for each suite built on the fixture, so CliTest, CliEncodes and
    // CliFails each get a fresh folder. They can share the one suiteFolder variable because suites
    // run one after another.
    static void SetUpTestSuite()
    {
        // mkdtemp replaces the six X's in place, so the name has to sit in a writable string, and
        // suiteFolder can only be taken from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "entiform-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        suiteFolder = pattern;
        // The offsets in kFailureCases follow from these bytes: the bad byte of bad.txt comes
        // after "ok", at offset 2, and the one of bom-bad.txt after three bytes of mark and "ok",
        // at offset 5. The literal of bom.txt is in two parts because a hex escape takes in every
        // hex digit after it, and the "a" of "ab" is one.
        const std::pair<const char*, std::string> files[] = {
            { "ab.txt", "ab" },
            { "japanese.txt", "\xE6\x97\xA5\xE6\x9C\xAC" }, // 日本
            { "ends-cr.txt", "x\r" },
            { "starts-lf.txt", "\ny" },
            { "empty.txt", "" },
            { "-dash.txt", "d" },
            { "bad.txt", "ok\xFF" },
            { "bom.txt",
                "\xEF\xBB\xBF"
                "ab" },
            { "bom-only.txt", "\xEF\xBB\xBF" },
            { "bom-bad.txt",
                "\xEF\xBB\xBF"
                "ok\xFF" },
            { "line.txt", "taro@example.jp\n" },
        };
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before a test starts the command. Binary mode keeps CR and LF as given.
        for (const auto& [name, bytes] : files)
            std::ofstream(suiteFolder / name, std::ios::binary) << bytes;
    }

    static void TearDownTestSuite() { fs::remove_all(suiteFolder); }

    // The command starts inside the suite's folder, so cases name their files without a path.
    static ProcessResult run(const std::vector<std::string>& arguments, const std::string& input)
    {
        return runProcess(ENTIFORM_ENCODE_PATH, arguments, input, suiteFolder.string());
    }

    // Static because googletest makes a new fixture object for each test, while the folder has to
    // last for the whole suite.
    static fs::path suiteFolder;
};

fs::path CliTest::suiteFolder;

struct EncodeCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> arguments;
    // Filled from a string literal, so a zero byte inside it would end the input there.
    std::string input;
    std::string expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EncodeCase. Failures then show the case's name instead of a dump of its fields.
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class CliEncodes : public CliTest, public testing::WithParamInterface<EncodeCase> { };

TEST_P(CliEncodes, WritesExactlyTheEncoding)
{
    const auto& c = GetParam();
    const ProcessResult result = run(c.arguments, c.input);
    EXPECT_EQ(result.exitStatus, 0);
    // The whole output is compared, so even one line break added at the end would fail.
    EXPECT_EQ(result.out, c.expected);
    EXPECT_EQ(result.err, "");
}

// The script cases pin where the encoded text is cut: at half its length, rounded down, even
// inside a reference. "abc" gives 15 characters in decimal, so s1 gets 7 and s2 gets 8; in
// hexadecimal it gives 18, cut 9 and 9. The address in line.txt gives 86, cut 43 and 43.
const EncodeCase kEncodeCases[] = {
    { "Letter", {}, "A", "&#65;" },
    { "AstralHex", { "--hex" }, "\xF0\x9F\x98\x80", "&#x1F600;" },
    { "Japanese", {}, "\xE6\x97\xA5\xE6\x9C\xAC", "&#26085;&#26412;" },
    { "EmptyInput", {}, "", "" },
    { "MailLinkHex", { "--hex", "--wrap=mail" }, "ab",
        "<a href=\"&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;&#x3A;&#x61;&#x62;\">&#x61;&#x62;</a>" },
    { "Link", { "--wrap=link" }, "ab", "<a href=\"&#97;&#98;\">&#97;&#98;</a>" },
    { "Script", { "--wrap=script" }, "abc",
        "<script Language = \"JavaScript\">\r\ns1=\"&#97;&#\";\r\ns2=\"98;&#99;\";\r\n"
        "document.write('<a href=\"'+s1+s2+'\">'+s1+s2+'</a>');\r\n</script>" },
    { "ScriptMailHex", { "--wrap=script-mail", "--hex" }, "abc",
        "<script Language = \"JavaScript\">\r\ns1=\"&#x61;&#x\";\r\ns2=\"62;&#x63;\";\r\n"
        "document.write('<a href=\"&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;&#x3A;'+s1+s2+'\">'"
        "+s1+s2+'</a>');\r\n</script>" },
    { "LfBecomesCrLf", {}, "a\nb", "&#97;\r\n&#98;" },
    { "EveryBreakKindWithBr", { "--br" }, "a\r\nb\rc\n",
        "&#97;<br>\r\n&#98;<br>\r\n&#99;<br>\r\n" },
    { "File", { "ab.txt" }, "ignored", "&#97;&#98;" },
    { "FilesInOrder", { "japanese.txt", "ab.txt" }, "", "&#26085;&#26412;&#97;&#98;" },
    { "CrAndLfAcrossFilesAreOneBreak", { "ends-cr.txt", "starts-lf.txt" }, "", "&#120;\r\n&#121;" },
    { "DashIsStandardInput", { "ab.txt", "-" }, "Z", "&#97;&#98;&#90;" },
    { "OptionAfterFile", { "ab.txt", "--hex" }, "", "&#x61;&#x62;" },
    { "DoubleDashEndsOptions", { "--", "-dash.txt" }, "", "&#100;" },
    { "EmptyFile", { "empty.txt" }, "", "" },
    // A byte order mark at the start of standard input or of each file is not text.
    { "ByteOrderMarkOfStandardInput", {},
        "\xEF\xBB\xBF"
        "A",
        "&#65;" },
    { "ByteOrderMarkOfEachFile", { "bom.txt", "bom.txt", "bom-only.txt" }, "",
        "&#97;&#98;&#97;&#98;" },
    { "SecondByteOrderMarkIsText", {}, "\xEF\xBB\xBF\xEF\xBB\xBF", "&#65279;" },
    { "ByteOrderMarkLaterIsText", {}, "a\xEF\xBB\xBF", "&#97;&#65279;" },
    { "ByteOrderMarkNotInMailAddress", { "--wrap=mail", "bom.txt" }, "",
        "<a href=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;&#97;&#98;\">&#97;&#98;</a>" },
    // With a wrap one line break at the very end is not text; plain encoding keeps it.
    { "FinalLineBreakKeptWithoutWrap", {}, "a\n", "&#97;\r\n" },
    { "FinalLfDroppedByWrap", { "--wrap=link" }, "a\n", "<a href=\"&#97;\">&#97;</a>" },
    { "FinalCrLfDroppedByWrap", { "--wrap=link", "--br" }, "a\r\n", "<a href=\"&#97;\">&#97;</a>" },
    { "FinalCrDroppedByWrap", { "--wrap=link" }, "a\r", "<a href=\"&#97;\">&#97;</a>" },
    { "OnlyOneFinalLineBreakDropped", { "--wrap=link" }, "a\n\n",
        "<a href=\"&#97;\r\n\">&#97;\r\n</a>" },
    { "LineBreakOnlyIsEmptyText", { "--wrap=link" }, "\r\n", "<a href=\"\"></a>" },
    { "EchoedAddressInScript", { "--wrap=script-mail", "line.txt" }, "",
        "<script Language = \"JavaScript\">\r\n"
        "s1=\"&#116;&#97;&#114;&#111;&#64;&#101;&#120;&#9\";\r\n"
        "s2=\"7;&#109;&#112;&#108;&#101;&#46;&#106;&#112;\";\r\n"
        "document.write('<a href=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;'+s1+s2+'\">'"
        "+s1+s2+'</a>');\r\n</script>" },
    // Decoding.
    { "Decode", { "--decode" }, "&#65;&#x3042;&amp;&lt &notin;<b>",
        "A\xE3\x81\x82&< \xE2\x88\x89<b>" },
    { "DecodeShort", { "-d" }, "&#128512;\r\n", "\xF0\x9F\x98\x80\r\n" },
    { "DecodeDropsByteOrderMark", { "-d" }, "\xEF\xBB\xBF&#97;", "a" },
    // A mix with a seed is the same on every run.
    { "MixWithSeed", { "--mix=1" }, "abcdefgh", "&#x61;&#x62;&#99;&#x64;&#x65;&#102;&#103;&#x68;" },
};
INSTANTIATE_TEST_SUITE_P(Cases, CliEncodes, testing::ValuesIn(kEncodeCases),
    [](const auto& test) { return std::string(test.param.name); });

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    // The cases expect 1 when the text itself cannot be converted, and 2 when the command line is
    // wrong or an input cannot be read.
    int exitStatus;
    // Pieces that must each occur somewhere on standard error, in any order, so the rest of the
    // wording may change freely.
    std::vector<std::string> messageParts;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class CliFails : public CliTest, public testing::WithParamInterface<FailureCase> { };

TEST_P(CliFails, ExplainsOnStandardErrorOnly)
{
    const auto& c = GetParam();
    const ProcessResult result = run(c.arguments, c.input);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    // Holds also for InvalidSecondFile and MissingSecondFile, where a good file comes first: none
    // of its encoding may have been written.
    EXPECT_EQ(result.out, "");
    for (const auto& part : c.messageParts)
        EXPECT_NE(result.err.find(part), std::string::npos) << part << " not in: " << result.err;
}

// An offset is that of the first byte of the bad sequence, so "ab" and a cut three-byte character
// give 2, not the end of input at 4. It counts from the start of its own file: the two bytes of
// ab.txt do not add to the 5 of bom-bad.txt. MixSeedTooLarge passes 2 to the power of 64, one more
// than 64 bits can hold.
const FailureCase kFailureCases[] = {
    { "InvalidStandardInput", {}, "ok\xFF", 1, { "<stdin>", "byte offset 2" } },
    { "OverlongStandardInput", {}, "\xC0\xAF", 1, { "<stdin>", "byte offset 0" } },
    { "TruncatedStandardInput", {}, "ab\xE3\x81", 1, { "<stdin>", "byte offset 2" } },
    { "InvalidFile", { "bad.txt" }, "", 1, { "bad.txt", "byte offset 2" } },
    { "InvalidSecondFile", { "ab.txt", "bad.txt" }, "", 1, { "bad.txt", "byte offset 2" } },
    { "MissingFile", { "missing.txt" }, "", 2, { "missing.txt", "No such file" } },
    { "MissingSecondFile", { "ab.txt", "missing.txt" }, "", 2, { "missing.txt" } },
    { "FolderAsFile", { "." }, "", 2, { "cannot read '.'" } },
    { "UnknownOption", { "--bogus" }, "A", 2, { "unknown option '--bogus'", "--help" } },
    { "UnknownShortOption", { "-x" }, "A", 2, { "unknown option '-x'" } },
    { "BadWrapValue", { "--wrap=banner" }, "A", 2, { "banner", "link, mail, script" } },
    { "WrapWithoutValue", { "--wrap" }, "A", 2, { "--wrap" } },
    { "ScriptOfTextWithLineBreak", { "--wrap=script" }, "a\nb", 1,
        { "line break", "script could not run" } },
    { "ScriptMailOfTextWithLineBreakAtEnd", { "--wrap=script-mail" }, "a\n\n", 1,
        { "line break" } },
    { "WrapOfInvalidInput", { "--wrap=link" }, "ok\xFF", 1, { "<stdin>", "byte offset 2" } },
    { "DecodeOfInvalidInput", { "-d" }, "&amp;\xC3", 1, { "<stdin>", "byte offset 5" } },
    { "BadMixSeed", { "--mix=abc" }, "A", 2, { "abc", "--mix" } },
    { "MixSeedTooLarge", { "--mix=18446744073709551616" }, "A", 2, { "--mix" } },
    { "DecodeWithEncodingOption", { "-d", "--hex" }, "A", 2, { "--decode" } },
    { "ByteOrderMarkCountsInOffset", { "ab.txt", "bom-bad.txt" }, "", 1,
        { "bom-bad.txt", "byte offset 5 (0xFF)" } },
};
INSTANTIATE_TEST_SUITE_P(Cases, CliFails, testing::ValuesIn(kFailureCases),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CliTest, VersionNamesProgramAndVersion)
{
    const ProcessResult result = run({ "--version" }, "");
    EXPECT_EQ(result.exitStatus, 0);
    // The literals join at compile time, so ENTIFORM_VERSION has to be a string literal.
    EXPECT_EQ(result.out, "entiform-encode " ENTIFORM_VERSION "\n");
}

TEST_F(CliTest, HelpDescribesOptionsLineBreaksAndEveryExitStatus)
{
    // Help has to win over the unknown option after it, which alone would give status 2.
    const ProcessResult result = run({ "--hex", "--help", "--bogus" }, "");
    EXPECT_EQ(result.exitStatus, 0);
    // One part spans a line break with its indentation, so wrapping the help text anew means
    // changing it here too.
    for (const char* part : { "Usage: entiform-encode", "--hex", "--br", "--wrap=", "--mix[=SEED]",
             "-d, --decode", "-h, --help", "CR LF", "byte order mark", "stays written",
             "  0  success", "  1  an input is not valid UTF-8", "  2  a wrong command line",
             "cannot be\n     written", "out of memory" })
        EXPECT_NE(result.out.find(part), std::string::npos) << part;
    EXPECT_EQ(run({ "-h" }, "").out, result.out);
}

TEST_F(CliTest, MixWithoutSeedDiffersPerRun)
{
    // A short text could come out the same twice by chance; 200 letters of two forms each have 2
    // to the power of 200 mixtures.
    const std::string text(200, 'a');
    const ProcessResult first = run({ "--mix" }, text);
    const ProcessResult second = run({ "--mix" }, text);
    EXPECT_EQ(first.exitStatus, 0);
    EXPECT_NE(first.out, second.out);
    EXPECT_NE(first.out.find("&#97;"), std::string::npos);
    EXPECT_NE(first.out.find("&#x61;"), std::string::npos);
}

TEST_F(CliTest, MixedMailLinkMixesItsPrefix)
{
    // The seed must be one that gives the prefix both forms. If the way a seed picks forms
    // changes, another seed may be needed here.
    const ProcessResult result = run({ "--mix=2", "--wrap=mail" }, "ab");
    ASSERT_EQ(result.exitStatus, 0);
    const std::string decimal = "&#109;&#97;&#105;&#108;&#116;&#111;&#58;";
    const std::string hex = "&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;&#x3A;";
    EXPECT_EQ(result.out.find(decimal), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(hex), std::string::npos) << result.out;
    // Both copies of the text are the same mixture.
    const std::size_t middle = result.out.find("\">");
    const std::string target = result.out.substr(0, middle);
    // Skips the two characters found at middle and leaves out the four of the closing tag, hence
    // 6. With one character each of target and text, middle is 10, the size 17 and the length 17 -
    // 10 - 6 = 1.
    const std::string text = result.out.substr(middle + 2, result.out.size() - middle - 6);
    EXPECT_TRUE(target.ends_with(text)) << result.out;
}

// The command with its standard output sent elsewhere by a shell.
ProcessResult runRedirected(const std::string& script, const std::vector<std::string>& arguments,
    const std::string& input, const std::string& folder)
{
    // After "-c" and the script, bash takes the next argument as $0 and the others as "$@", so a
    // script can start the command without quoting any argument itself.
    std::vector<std::string> shellArguments { "-c", script, ENTIFORM_ENCODE_PATH };
    shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
    return runProcess("/bin/bash", shellArguments, input, folder);
}

TEST_F(CliTest, FullDiskStopsWithMessageAndStatus2)
{
    // The first vector is spelled out because it alone gives the list its element type; bare
    // braces give none.
    for (const std::vector<std::string>& arguments :
        { std::vector<std::string> {}, { "--wrap=script" }, { "-d" }, { "--help" } }) {
        // Every write to /dev/full fails as on a full disk. With exec the command takes the
        // shell's place, so the status is its own.
        const ProcessResult result
            = runRedirected("exec \"$0\" \"$@\" >/dev/full", arguments, "abc", suiteFolder);
        EXPECT_EQ(result.exitStatus, 2) << testing::PrintToString(arguments);
        EXPECT_NE(
            result.err.find("cannot write the output: No space left on device"), std::string::npos)
            << result.err;
    }
}

TEST_F(CliTest, ClosedPipeStopsWithMessageWhenSigpipeIsIgnored)
{
    const std::string big = (suiteFolder / "big.txt").string();
    // 8 MiB of letters become 40 MiB of output, far more than a pipe holds, so the command is
    // still writing when head leaves after one byte.
    std::ofstream(big, std::ios::binary) << std::string(8 << 20, 'a');
    // A child inherits an ignored signal, so the write fails with an error instead of killing the
    // command. PIPESTATUS[0] is the command's status; the pipeline's own would be that of head.
    const ProcessResult result
        = runRedirected("trap '' PIPE; \"$0\" \"$@\" | head -c 1 >/dev/null; exit ${PIPESTATUS[0]}",
            { big }, "", suiteFolder);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find("cannot write the output: Broken pipe"), std::string::npos)
        << result.err;
    fs::remove(big);
}

#if defined(__SANITIZE_ADDRESS__) || defined(ENTIFORM_SANITIZED_COMMAND)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST_F(CliTest, OutOfMemoryExitsWith2AndWritesNothingOfAWrap)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limit allows";
    // A sparse file of zero bytes (valid text), bigger than the address space allowed.
    const fs::path big = suiteFolder / "sparse.txt";
    // resize_file needs an existing file, so an empty one is made first.
    std::ofstream(big, std::ios::binary).close();
    fs::resize_file(big, 512ull << 20);
    // ulimit -v counts in KiB, so the limit is about 195 MiB against a 512 MiB input, and it stays
    // in force across exec.
    const ProcessResult result = runRedirected(
        "ulimit -v 200000; exec \"$0\" \"$@\"", { "--wrap=link", big.string() }, "", suiteFolder);
    EXPECT_EQ(result.exitStatus, 2);
    // Not even the opening tag of the link may appear.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "entiform-encode: out of memory\n");
    fs::remove(big);
}

} // namespace
