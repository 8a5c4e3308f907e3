// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "FileReplace.h"
#include "PageFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace entiform;

namespace {

// Runs the same checks against two replacement routines through one call signature, so both are
// held to the same promises about the file they replace. The fixture gives each run a fresh
// folder, the test passes the writer a stat taken beforehand, and the outcome is judged from the
// disk as well as from the returned success. A separate test pins down which leftover names belong
// to a given file.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The two writers of the program: the settings file's and entiform-protect's.
struct Writer {
    const char* name;
    std::function<bool(const std::string& path, const std::string& bytes, const struct stat&)>
        write;
};

const Writer kWriters[] = {
    { "settings",
        [](const std::string& path, const std::string& bytes, const struct stat& old) {
            return replaceFile(replacedFile(path), bytes, &old);
        } },
    { "page",
        [](const std::string& path, const std::string& bytes, const struct stat& old) {
            // An empty result is the success case of this overload, so it becomes true here.
            return replaceFile(path, bytes, old).empty();
        } },
};

class FileReplace : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override
    {
        // The process id and the writer's name keep parallel test processes and the two parameter
        // runs out of each other's folders.
        m_folder = fs::temp_directory_path()
            / ("entiform-replace-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

// Mode with its set-user and set-group bits, extended attributes, contents; no temporary left;
// a link written through to its file.
TEST_P(FileReplace, KeepsWhatTheOldFileHad)
{
    const fs::path file = m_folder / "page.html";
    std::ofstream(file) << "old";
    // 06750 is set-user (04000) plus set-group (02000) plus rwxr-x---. It is set after the
    // contents because writing to a file can clear those two bits.
    ASSERT_EQ(::chmod(file.c_str(), 06750), 0);
    // Some file systems refuse user attributes; the attribute checks are then skipped. The length
    // 4 stores no terminating zero.
    const bool attributes = ::setxattr(file.c_str(), "user.entiform.test", "kept", 4, 0) == 0;
    const fs::path link = m_folder / "link.html";
    fs::create_symlink("page.html", link);

    struct stat old { };
    ASSERT_EQ(::stat(file.c_str(), &old), 0);
    ASSERT_TRUE(GetParam().write(link.string(), "new contents", old));

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readAll(file), "new contents");
    struct stat now { };
    ASSERT_EQ(::stat(file.c_str(), &now), 0);
    EXPECT_EQ(now.st_mode & 07777, 06750u);
    EXPECT_EQ(now.st_uid, old.st_uid);
    EXPECT_EQ(now.st_gid, old.st_gid);
    if (attributes) {
        // getxattr adds no terminator, so the zeroed buffer supplies it for the string comparison.
        char value[16] = {};
        EXPECT_EQ(::getxattr(file.c_str(), "user.entiform.test", value, sizeof value), 4);
        EXPECT_EQ(std::string(value), "kept");
    }
    EXPECT_TRUE(replaceTemporaries(file.string()).empty());
    // Counting entries also catches a leftover whose name the temporaries' pattern does not match.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_folder))
        ++entries;
    EXPECT_EQ(entries, 2u); // the file and the link
}

// A folder that cannot take the temporary: the old file stays as it was, and the failure says
// why.
TEST_P(FileReplace, FailureLeavesTheOldFile)
{
    // The folder "gone" is not created, so opening a temporary in it fails even for root, whom
    // permission bits would not stop.
    const fs::path file = m_folder / "gone" / "page.html";
    struct stat old { };
    old.st_mode = S_IFREG | 0644;
    errno = 0;
    EXPECT_FALSE(GetParam().write(file.string(), "new", old));
    EXPECT_FALSE(fs::exists(file));
}

// Test names take the writer's name as suffix, so each Writer needs a distinct one of plain
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Writers, FileReplace, ::testing::ValuesIn(kWriters),
    [](const ::testing::TestParamInfo<Writer>& writer) { return std::string(writer.param.name); });

// One pattern for every temporary: ".<name>.entiform-" and six letters or digits.
TEST(FileReplaceNames, TemporariesOfAFailedRunAreFoundByTheirPattern)
{
    const fs::path folder
        = fs::temp_directory_path() / ("entiform-replace-names-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // For index.html only the second name matches: the third has three characters after the dash
    // instead of six, the fourth belongs to other.html, and the fifth has neither the leading dot
    // nor the marker.
    for (const char* name :
        { "index.html", ".index.html.entiform-Ab12Cd", ".index.html.entiform-Ab1",
            ".other.html.entiform-Ab12Cd", "index.html.saving-Ab12Cd" })
        std::ofstream(folder / name) << "x";
    const auto found = replaceTemporaries((folder / "index.html").string());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(fs::path(found.front()).filename(), ".index.html.entiform-Ab12Cd");
    EXPECT_EQ(removeReplaceTemporaries((folder / "index.html").string()), 1);
    EXPECT_FALSE(fs::exists(folder / ".index.html.entiform-Ab12Cd"));
    fs::remove_all(folder);
}

} // namespace
