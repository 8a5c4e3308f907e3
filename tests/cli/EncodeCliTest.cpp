#include "Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder of sample inputs shared by all cases of a suite.
class CliTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string pattern = (fs::temp_directory_path() / "entiform-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        s_folder = pattern;
        const std::pair<const char*, std::string> files[] = {
            { "ab.txt", "ab" },
            { "japanese.txt", "\xE6\x97\xA5\xE6\x9C\xAC" }, // 日本
            { "ends-cr.txt", "x\r" },
            { "starts-lf.txt", "\ny" },
            { "empty.txt", "" },
            { "-dash.txt", "d" },
            { "bad.txt", "ok\xFF" },
        };
        for (const auto& [name, bytes] : files)
            std::ofstream(s_folder / name, std::ios::binary) << bytes;
    }

    static void TearDownTestSuite() { fs::remove_all(s_folder); }

    static ProcessResult run(const std::vector<std::string>& arguments, const std::string& input)
    {
        return runProcess(ENTIFORM_ENCODE_PATH, arguments, input, s_folder.string());
    }

    static fs::path s_folder;
};

fs::path CliTest::s_folder;

struct EncodeCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string expected;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class CliEncodes : public CliTest, public testing::WithParamInterface<EncodeCase> { };

TEST_P(CliEncodes, WritesExactlyTheEncoding)
{
    const auto& c = GetParam();
    const ProcessResult result = run(c.arguments, c.input);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, c.expected);
    EXPECT_EQ(result.err, "");
}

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
};
INSTANTIATE_TEST_SUITE_P(Cases, CliEncodes, testing::ValuesIn(kEncodeCases),
    [](const auto& test) { return std::string(test.param.name); });

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    int exitStatus;
    std::vector<std::string> messageParts;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class CliFails : public CliTest, public testing::WithParamInterface<FailureCase> { };

TEST_P(CliFails, ExplainsOnStandardErrorOnly)
{
    const auto& c = GetParam();
    const ProcessResult result = run(c.arguments, c.input);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.out, "");
    for (const auto& part : c.messageParts)
        EXPECT_NE(result.err.find(part), std::string::npos) << part << " not in: " << result.err;
}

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
};
INSTANTIATE_TEST_SUITE_P(Cases, CliFails, testing::ValuesIn(kFailureCases),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CliTest, VersionNamesProgramAndVersion)
{
    const ProcessResult result = run({ "--version" }, "");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "entiform-encode " ENTIFORM_VERSION "\n");
}

TEST_F(CliTest, HelpDescribesOptionsAndLineBreaks)
{
    const ProcessResult result = run({ "--hex", "--help", "--bogus" }, "");
    EXPECT_EQ(result.exitStatus, 0);
    for (const char* part : { "Usage: entiform-encode", "--hex", "--br", "--wrap=", "CR LF" })
        EXPECT_NE(result.out.find(part), std::string::npos) << part;
}

} // namespace
