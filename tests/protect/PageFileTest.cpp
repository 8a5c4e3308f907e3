// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// Reading a page and putting its new bytes in its place.
#include "PageFile.h"
#include "ReplaceTemporaries.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace entiform;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

class PageFile : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/entiform-page-file-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::size_t entries() const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir))
            ++count;
        return count;
    }

    fs::path m_dir;
};

struct ChangeCase {
    const char* name;
    std::function<void(const fs::path&)> change;
    const char* message;
    const char* left; // the page's bytes after, or null for none
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class PageChange : public PageFile, public testing::WithParamInterface<ChangeCase> { };

// What happens to a page between its reading and its rewriting is kept: it is not overwritten.
TEST_P(PageChange, LeavesAPageChangedSinceItWasRead)
{
    const fs::path page = m_dir / "p.html";
    writeFile(page, "old");
    const PageRead read = readPage(page.string());
    ASSERT_EQ(read.outcome, PageRead::Outcome::Read);
    GetParam().change(page);
    EXPECT_EQ(replaceFile(page.string(), "new", read.status), GetParam().message);
    if (GetParam().left) {
        EXPECT_EQ(readFile(page), GetParam().left);
    } else {
        EXPECT_FALSE(fs::exists(page));
    }
    EXPECT_EQ(entries(), GetParam().left ? 1u : 0u) << "a temporary is left";
}

const ChangeCase kChanges[] = {
    { "Edited", [](const fs::path& page) { writeFile(page, "edited"); },
        "it changed while it was being protected, so it was left as it is", "edited" },
    { "EditedToTheSameSize",
        [](const fs::path& page) {
            const auto stamp = fs::last_write_time(page);
            writeFile(page, "OLD");
            fs::last_write_time(page, stamp + std::chrono::milliseconds(1));
        },
        "it changed while it was being protected, so it was left as it is", "OLD" },
    { "ReplacedByAnotherFile",
        [](const fs::path& page) {
            const auto stamp = fs::last_write_time(page);
            writeFile(page.string() + ".new", "old");
            fs::last_write_time(page.string() + ".new", stamp);
            fs::rename(page.string() + ".new", page);
        },
        "it changed while it was being protected, so it was left as it is", "old" },
    { "Deleted", [](const fs::path& page) { fs::remove(page); },
        "it was deleted while it was being protected", nullptr },
    { "Unchanged", [](const fs::path&) {}, "", "new" },
};
INSTANTIATE_TEST_SUITE_P(Changes, PageChange, testing::ValuesIn(kChanges),
    [](const auto& test) { return std::string(test.param.name); });

// The temporary's name fits however long the page's is.
TEST_F(PageFile, RewritesPagesWithNamesUpToTheLongest)
{
    for (const std::string& stem : { std::string(233, 'a'), std::string(250, 'b'),
             std::string(249, 'c') + "\xC3\xA9", repeated("\xE3\x81\x82", 82) }) {
        std::string name = stem + ".html";
        if (name.size() > NAME_MAX)
            name = stem.substr(0, NAME_MAX - 5) + ".html";
        const fs::path page = m_dir / name;
        writeFile(page, "old");
        const PageRead read = readPage(page.string());
        ASSERT_EQ(read.outcome, PageRead::Outcome::Read) << name.size();
        EXPECT_EQ(replaceFile(page.string(), "new", read.status), "") << name.size();
        EXPECT_EQ(readFile(page), "new");
        const std::string temporary = temporaryName(name);
        EXPECT_LE(temporary.size(), std::size_t { NAME_MAX });
        const std::size_t kept = temporary.size() - 17; // without ".", ".entiform-XXXXXX"
        EXPECT_EQ(temporary.substr(1, kept), name.substr(0, kept));
        EXPECT_TRUE(kept == name.size() || (name[kept] & 0xC0) != 0x80) << "cut in a character";
        EXPECT_TRUE(isTemporaryName(temporary.substr(0, temporary.size() - 6) + "a1B2c3"));
        fs::remove(page);
    }
    EXPECT_EQ(entries(), 0u);
}

TEST(PageTemporaries, KnowsTheirNames)
{
    EXPECT_TRUE(isTemporaryName(".p.html.entiform-a1B2c3"));
    EXPECT_FALSE(isTemporaryName("p.html.entiform-a1B2c3")); // not hidden
    EXPECT_FALSE(isTemporaryName(".p.html.entiform-a1B2c")); // five
    EXPECT_FALSE(isTemporaryName(".p.html.entiform-a1B2c-"));
    EXPECT_FALSE(isTemporaryName(".p.html.other-a1B2c3"));
    EXPECT_FALSE(isTemporaryName(".entiform-a1B2c3")); // no page name
}

} // namespace
