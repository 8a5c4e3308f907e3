// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
// The command run in this process on files of a temporary folder.
#include "ProtectCommand.h"
#include "CapturedCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

using namespace entiform;

namespace {

namespace fs = std::filesystem;

// The smallest address the tests need. Its six characters become the six decimal references of
// kEncoded, from 97 for "a" to 111 for "o". The constants build on each other, so they must stay
// in this order: kPage and kProtected are joined from the two above when the program starts.
const std::string kAddress = "a@b.co";
const std::string kEncoded = "&#97;&#64;&#98;&#46;&#99;&#111;";
const std::string kPage = "<p>mail " + kAddress + "</p>\n";
const std::string kProtected = "<p>mail " + kEncoded + "</p>\n";

// Runs the command without a child process: runCaptured supplies the three streams, and the lambda
// hands them to runProtectCommand. The result holds the exit status and the captured output and
// error text. Without the second argument standard input is empty.
CommandResult runCommand(const std::vector<std::string>& arguments, const std::string& input = {})
{
    return runCaptured(input, [&](std::FILE* in, std::FILE* out, std::FILE* err) {
        return runProtectCommand(arguments, { in, out, err });
    });
}

std::string readFile(const fs::path& path)
{
    // Binary mode and stream buffer iterators keep each byte, white space and invalid UTF-8
    // included. A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    // Lets a test name a file in a folder that does not exist yet, such as "sub/deeper/d.HTM".
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before a command reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test a folder of its own, so that a walk over m_dir meets only what that test made.
class ProtectCommand : public testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, not a pointer to a literal, because mkdtemp puts the generated name
        // over the six X characters. m_dir can therefore be taken only after the call. If the call
        // fails, the fatal assertion keeps the test body from running.
        char pattern[] = "/tmp/entiform-protect-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    // remove_all deletes a symbolic link itself and not what it names, but it must be able to list
    // each folder. A test that takes permissions away has to give them back first.
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes the bytes below m_dir and returns the full path, which is also the form in which the
    // expected messages name the file.
    fs::path file(const std::string& name, const std::string& bytes)
    {
        const fs::path path = m_dir / name;
        writeFile(path, bytes);
        return path;
    }

    fs::path m_dir;
};

TEST_F(ProtectCommand, FiltersStandardInput)
{
    const CommandResult result = runCommand({}, kPage);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kProtected);
    EXPECT_EQ(result.err, "");
}

// Twelve files for four jobs, so that pages can be finished out of turn. The id differs in each
// page, so output in any order but that of the arguments fails the comparison.
TEST_F(ProtectCommand, WritesFilesToStandardOutputInOrder)
{
    std::vector<std::string> arguments { "-j", "4" };
    std::string expected;
    for (int i = 0; i < 12; ++i) {
        const std::string page = "<p id=" + std::to_string(i) + ">" + kAddress + "\n";
        arguments.push_back(file("p" + std::to_string(i) + ".html", page).string());
        expected += "<p id=" + std::to_string(i) + ">" + kEncoded + "\n";
    }
    const CommandResult result = runCommand(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, expected);
}

// One command line to be refused. The message is only a part of the error text, so the wording
// around it may change.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

// Makes GoogleTest print the short name instead of the bytes of the struct. It is found through
// the type of its argument, so it must stay in the namespace of UsageCase.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class ProtectUsage : public testing::TestWithParam<UsageCase> { };

TEST_P(ProtectUsage, RefusesAWrongCommandLine)
{
    // Standard input holds a page with an address in each case. The empty output below thus shows
    // that the command line is refused before any page is filtered.
    const CommandResult result = runCommand(GetParam().arguments, kPage);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

// The message quotes the value at fault: "-j" at the end of the line has none, hence the empty
// quotes. "--ext=html," is refused for the empty item after its comma, and "x" need not exist,
// since the clash of --check and -i is reported first.
const UsageCase kUsage[] = {
    { "UnknownOption", { "--wrap=link" }, "unknown option '--wrap=link'" },
    { "InPlaceWithoutPaths", { "-i" }, "--in-place needs the files or folders" },
    { "CheckInPlace", { "--check", "-i", "x" }, "--check writes nothing" },
    { "NoJobs", { "-j", "0" }, "invalid number of jobs '0'" },
    { "JobsMissing", { "-j" }, "invalid number of jobs ''" },
    { "BadSeed", { "--mix=x" }, "invalid seed 'x'" },
    { "EmptyExtension", { "--ext=html," }, "invalid list for --ext" },
    { "StandardInputTwice", { "-", "-" }, "can be read only once" },
    { "StandardInputInPlace", { "-i", "-" }, "--in-place cannot rewrite standard input" },
    { "StrictWithoutCheck", { "--strict" }, "--strict is an option of --check" },
};
// The lambda makes the name of a case the last part of the test's name. GoogleTest accepts only
// letters, digits and underscores there, and no name twice in one suite.
INSTANTIATE_TEST_SUITE_P(Usage, ProtectUsage, testing::ValuesIn(kUsage),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProtectCommand, AnswersHelpAndVersion)
{
    // -h wins on both sides: the valid option before it does not matter, and the unknown one after
    // it does not turn the status into 2.
    const CommandResult help = runCommand({ "--hex", "-h", "--bad" });
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: entiform-protect")) << help.out;
    const CommandResult version = runCommand({ "--version" });
    EXPECT_EQ(version.status, 0);
    // ENTIFORM_VERSION must be a string literal, as the compiler joins it with the two literals
    // around it.
    EXPECT_EQ(version.out, "entiform-protect " ENTIFORM_VERSION "\n");
}

TEST_F(ProtectCommand, ChecksWithLineAndColumn)
{
    const fs::path page = file("page.html",
        "<p>\r\n  \xC3\xA9 " + kAddress + "\n<script>x='c@d.co'</script><!-- e@f.co -->\n"
            + "<a href=\"MAILTO:" + kAddress + "\">" + kEncoded + "</a>");
    const CommandResult found = runCommand({ "--check", page.string() });
    EXPECT_EQ(found.status, 1);
    const std::string name = page.string();
    EXPECT_EQ(found.out,
        name + ":2:5: a@b.co\n" + name + ":3:12: c@d.co (in <script>: no reference can reach it)\n"
            + name + ":3:33: e@f.co (in a comment: no reference can reach it)\n" + name
            + ":4:10: MAILTO:a@b.co\n");

    // The same address written as references, now from standard input, gives no finding and status
    // 0.
    const CommandResult clean = runCommand({ "--check" }, kProtected);
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "");
}

TEST_F(ProtectCommand, SkipsWhatItCannotRead)
{
    // The byte E9 opens a sequence of three bytes in UTF-8, but a space follows it. "<p>caf" fills
    // offsets 0 to 5, which puts the error at offset 6.
    const std::string latin1 = "<p>caf\xE9 " + kAddress;
    const fs::path page = file("latin1.html", latin1);
    const CommandResult result = runCommand({ page.string() });
    EXPECT_EQ(result.status, 1);
    // When writing to standard output, a skipped page still passes through byte for byte, so a
    // pipeline does not lose it. Only the status and the message tell that it was not protected.
    EXPECT_EQ(result.out, latin1) << "written as it was";
    EXPECT_EQ(result.err,
        "entiform-protect: " + page.string() + ": skipped: not valid UTF-8 (byte offset 6)\n");

    // Quiet never hides why the status is not 0.
    const CommandResult quiet = runCommand({ "-q", page.string() });
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.err, result.err);
}

// One run of --check on a page with two notes, and what it must give: the status, whether standard
// output lists the notes, and whether standard error ends up with the summary or empty.
struct GateCase {
    const char* name;
    std::vector<std::string> options;
    bool readable; // the page holds an address in its text
    int status;
    bool notesListed;
    bool summary;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class ProtectGate : public testing::TestWithParam<GateCase> { };

// Only what a reference could protect fails the check; the addresses no reference can reach
// are notes, which fail it with --strict; -q leaves out only what does not fail it.
TEST_P(ProtectGate, FailsOnWhatAReferenceCouldProtect)
{
    const GateCase& c = GetParam();
    // The columns expected below are counted from this string: "<!--X-From: " takes 12, so the
    // first address is at 13, and "<script>x='" ends at 33, so the second is at 34. A change here
    // moves both.
    const std::string notes = "<!--X-From: e@f.co --><script>x='c@d.co'</script>\n";
    std::vector<std::string> arguments { "--check" };
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    // A readable address goes on a second line after the notes, so their positions and their
    // number are the same in all cases.
    const CommandResult result
        = runCommand(arguments, c.readable ? notes + "<p>" + kAddress + "\n" : notes);
    EXPECT_EQ(result.status, c.status);
    const std::string noteLines = "<stdin>:1:13: e@f.co (in a comment: no reference can reach it)\n"
                                  "<stdin>:1:34: c@d.co (in <script>: no reference can reach it)\n";
    EXPECT_EQ(result.out,
        (c.notesListed ? noteLines : std::string()) + (c.readable ? "<stdin>:2:4: a@b.co\n" : ""));
    // The summary counts both notes even where -q leaves them out of the list, as in
    // ReadableQuiet. The wording follows the number: "1 address" but "0 addresses".
    const std::string summary = "entiform-protect: checked 1 file: "
        + std::string(c.readable ? "1 address readable" : "0 addresses readable")
        + ", 2 notes (where no reference can reach), 0 files skipped\n";
    EXPECT_EQ(result.err, c.summary ? summary : "");
}

// The quiet cases show the rule. With -q alone the notes do not fail the check, so nothing is
// printed. With --strict they do, so -q hides neither them nor the summary. In ReadableQuiet the
// address fails the check, so it and the summary stay while the notes go.
const GateCase kGate[] = {
    { "Notes", {}, false, 0, true, true },
    { "NotesStrict", { "--strict" }, false, 1, true, true },
    { "NotesQuiet", { "-q" }, false, 0, false, false },
    { "NotesQuietStrict", { "-q", "--strict" }, false, 1, true, true },
    { "Readable", {}, true, 1, true, true },
    { "ReadableQuiet", { "-q" }, true, 1, false, true },
};
INSTANTIATE_TEST_SUITE_P(Gate, ProtectGate, testing::ValuesIn(kGate),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProtectCommand, ProtectsAPageOfADeclaredEncoding)
{
    // The byte that makes a page without a declaration be skipped is a letter here, because the
    // page declares latin1. Each E9 is one column, so "<p>", two letters and a space put the
    // address at column 7.
    const fs::path page = file("latin1.html", "<meta charset=latin1>\n<p>\xE9\xE9 " + kAddress);
    const CommandResult check = runCommand({ "--check", page.string() });
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, page.string() + ":2:7: a@b.co\n") << "columns count characters";
    // Runs after the check, since it changes the file. The references are plain ASCII, so they fit
    // the page's own encoding, and the E9 bytes must come back as they were, not turned into
    // UTF-8.
    const CommandResult result = runCommand({ "-i", page.string() });
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(page), "<meta charset=latin1>\n<p>\xE9\xE9 " + kEncoded);
}

TEST_F(ProtectCommand, GoesOnAfterAReadError)
{
    const fs::path good = file("good.html", kPage);
    // The missing file is named first, so the output of the second shows that the run went on. The
    // error still decides the status: 2, not the 1 of a skipped page.
    const CommandResult result = runCommand({ (m_dir / "missing.html").string(), good.string() });
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, kProtected);
    EXPECT_NE(result.err.find("missing.html: cannot read it: No such file or directory"),
        std::string::npos)
        << result.err;
}

TEST_F(ProtectCommand, RewritesASiteInPlace)
{
    const fs::path changed = file("a.html", kPage);
    const fs::path deep = file("sub/deeper/d.HTM", kPage);
    const fs::path clean = file("b.html", "<p>nothing here</p>");
    const fs::path other = file("c.txt", kPage);
    const fs::path outside = file("outside/e.html", kPage);
    // The files are moved below "site" once they are made, so of the paths above only outside is
    // still valid. It stays beside the folder as the target of the links: were one of them
    // followed for writing, its content would change.
    fs::create_directories(m_dir / "site");
    fs::rename(changed, m_dir / "site/a.html");
    fs::rename(m_dir / "sub", m_dir / "site/sub");
    fs::rename(clean, m_dir / "site/b.html");
    fs::rename(other, m_dir / "site/c.txt");
    fs::create_symlink(outside, m_dir / "site/link.html");
    fs::create_directory_symlink(m_dir / "outside", m_dir / "site/linked");
    const fs::path site = m_dir / "site";

    // A mode and an owner that a newly made file would not have by default, so a rewrite that
    // fails to carry them over is noticed. Only root may give a file away, so the owner is tested
    // for root alone.
    ASSERT_EQ(::chmod((site / "a.html").c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((site / "a.html").c_str(), 65534, 65534), 0);
    }
    // An old time stamp, which a file with nothing to protect keeps.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // Set after the move and just before the run. The content of b.html could not tell a rewrite
    // with the same bytes from no write at all; the time stamp can.
    fs::last_write_time(site / "b.html", old);

    const CommandResult result = runCommand({ "-i", "-v", "-j", "2", site.string() });
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(site / "a.html"), kProtected);
    EXPECT_EQ(readFile(site / "sub/deeper/d.HTM"), kProtected);
    EXPECT_EQ(readFile(site / "b.html"), "<p>nothing here</p>");
    EXPECT_EQ(fs::last_write_time(site / "b.html"), old);
    EXPECT_EQ(readFile(site / "c.txt"), kPage);
    EXPECT_EQ(readFile(outside), kPage) << "a symbolic link was followed";
    EXPECT_TRUE(fs::is_symlink(site / "link.html"));
    // The exact text also fixes what is not said: b.html had nothing to protect and c.txt is not
    // taken for a page, so -v names neither. The refused links come before the protected files,
    // and "d.HTM" counts as a page despite its capitals.
    EXPECT_EQ(result.err,
        "entiform-protect: " + (site / "link.html").string()
            + ": not written: a symbolic link, which -i never writes through\n"
            + "entiform-protect: " + (site / "linked").string()
            + ": not followed: a symbolic link to a folder\n" + (site / "a.html").string()
            + ": 1 address protected\n" + (site / "sub/deeper/d.HTM").string()
            + ": 1 address protected\n");

    struct stat status { };
    ASSERT_EQ(::stat((site / "a.html").c_str(), &status), 0);
    // The mask drops the bits for the file type and keeps the permissions with the set-id and
    // sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
    // Nothing is left beside the files.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(site))
        ++entries;
    // The entries are a.html, b.html, c.txt, link.html, linked and sub. The iterator leaves out
    // only "." and "..", so a hidden temporary would be counted too.
    EXPECT_EQ(entries, 6u);

    // The first run left c.txt alone; naming its extension makes it a page.
    const CommandResult text = runCommand({ "-i", "--ext=txt", site.string() });
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(readFile(site / "c.txt"), kProtected);
}

// --check reads what a link names: an address behind one fails it.
TEST_F(ProtectCommand, ChecksThroughSymbolicLinks)
{
    const fs::path outside = file("outside/e.html", kPage);
    // Holds no readable address, so only the file behind the link can fail the check.
    file("site/a.html", kProtected);
    fs::create_symlink(outside, m_dir / "site/link.html");
    const CommandResult result = runCommand({ "--check", (m_dir / "site").string() });
    EXPECT_EQ(result.status, 1);
    // The finding carries the name of the link, under which the site holds the page, not that of
    // its target. "<p>mail " takes eight columns, so the address is at 9.
    EXPECT_EQ(result.out, (m_dir / "site/link.html").string() + ":1:9: a@b.co\n");
    EXPECT_NE(result.err.find("site/link.html: a symbolic link: the file it names is checked"),
        std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("checked 2 files: 1 address readable"), std::string::npos)
        << result.err;
}

// Permissions as a user other than root sees them, for as long as it lives.
class AsNobody {
public:
    // The group goes first: once the effective user is no longer root, the process may not change
    // its group. For a user other than root nothing is switched, as permissions already apply. The
    // change holds for the whole process, worker threads included.
    AsNobody()
    {
        if (::geteuid() == 0)
            m_switched = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~AsNobody()
    {
        // Goes back in the opposite order. The saved user ID is still 0, so the user can return to
        // root, and only root can then take the group back. The "!" with the cast quiets the
        // warning about an unused result, since a destructor has no way to report it.
        if (m_switched) {
            (void)!::seteuid(0);
            (void)!::setegid(0);
        }
    }
    // A copy would switch back to root when it is destroyed, while the first object is still meant
    // to be in force.
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

private:
    // True only when both calls succeeded, so the destructor does not touch IDs that were not
    // switched.
    bool m_switched = false;
};

TEST_F(ProtectCommand, GoesOnPastAnUnreadableFolder)
{
    const fs::path before = file("site/a/p.html", kPage);
    file("site/b/hidden.html", kPage);
    const fs::path after = file("site/c/p.html", kPage);
    // mkdtemp makes a folder that only its owner can enter. The switched user must get through
    // each folder on the way and be able to make and replace files in "a" and "c".
    for (const fs::path& folder : { m_dir, m_dir / "site", m_dir / "site/a", m_dir / "site/c" })
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    // Comes after hidden.html is written, as nothing can be made in the folder from here on. It
    // lies between "a" and "c" by name, so there is a page to reach on either side of it.
    ASSERT_EQ(::chmod((m_dir / "site/b").c_str(), 0), 0);
    for (const fs::path& page : { before, after })
        ASSERT_EQ(::chmod(page.c_str(), 0666), 0);
    CommandResult result;
    {
        AsNobody nobody;
        // AT_EACCESS asks for the effective user, which is the one AsNobody changes; by default
        // the call would ask for the real one. Where the folder can be read even so, the error
        // under test cannot occur. The skip returns from the test, and the destructor still
        // switches back.
        if (::faccessat(AT_FDCWD, (m_dir / "site/b").c_str(), R_OK, AT_EACCESS) == 0)
            GTEST_SKIP() << "this user reads every folder";
        result = runCommand({ "-i", (m_dir / "site").string() });
    }
    // Back as the first user, gives the folder its permissions again, without which TearDown could
    // not list and delete it.
    ASSERT_EQ(::chmod((m_dir / "site/b").c_str(), 0700), 0);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(readFile(before), kProtected);
    EXPECT_EQ(readFile(after), kProtected);
    EXPECT_EQ(result.err,
        "entiform-protect: " + (m_dir / "site/b").string()
            + ": cannot read the folder: Permission denied\n");
}

// The other files of a site are notes of --check: nothing protects them.
TEST_F(ProtectCommand, ChecksOtherFilesAsNotes)
{
    file("site/a.html", kProtected);
    // The path of each file is kept to build the expected lines. They come in the order of the
    // names, "_sources" before "index.xml", and not in the order in which the files are made here.
    const fs::path feed = file("site/index.xml", "<rss><item>\n<author>" + kAddress + "</author>");
    const fs::path source = file("site/_sources/a.rst.txt", "Mail " + kAddress + "\n");
    // Holds the bare address, yet appears neither in the findings nor among the "2 other files": a
    // file with this extension is not searched.
    file("site/img.png", kAddress);
    const CommandResult result = runCommand({ "--check", (m_dir / "site").string() });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
        source.string() + ":1:6: a@b.co (in a file that is not a page, which is not protected)\n"
            + feed.string()
            + ":2:9: a@b.co (in a file that is not a page, which is not protected)\n");
    EXPECT_EQ(result.err,
        "entiform-protect: checked 1 file and 2 other files: 0 addresses readable, 2 notes "
        "(where no reference can reach), 0 files skipped\n");
    // With --strict the same two notes fail the check; with -q alone they are left out.
    EXPECT_EQ(runCommand({ "--check", "--strict", (m_dir / "site").string() }).status, 1);
    EXPECT_EQ(runCommand({ "--check", "-q", (m_dir / "site").string() }).out, "");
}

// Temporaries of a stopped run go; one that a run holds, and files of other names, stay.
TEST_F(ProtectCommand, RemovesTemporariesOfStoppedRuns)
{
    // Six characters follow "entiform-" in the first two names and five in the third. That one
    // character is why the third is not taken for a temporary and stays.
    const fs::path left = file("sub/.p.html.entiform-a1B2c3", "<p>cut");
    const fs::path held = file("sub/.q.html.entiform-d4E5f6", "<p>being written");
    const fs::path other = file("sub/.p.html.entiform-a1B2c", "<p>not ours");
    // A lock of flock belongs to the open file, not to the process. The command opens the file
    // anew, so it meets this lock although it runs in the same process. The descriptor must stay
    // open until the command returns, as closing it drops the lock.
    const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const CommandResult result = runCommand({ "-i", m_dir.string() });
    ::close(fd);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(result.err,
        "entiform-protect: " + left.string()
            + ": removed: a temporary of a run that was stopped\n");
}

// A FIFO or a device is never opened, named by the walk or on the command line.
TEST_F(ProtectCommand, OpensNoFifoOrDevice)
{
    // Opening a FIFO to read waits until somebody opens it to write. Nobody does here, so a
    // command that opened it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((m_dir / "fifo.html").c_str(), 0644), 0);
    file("p.html", kPage);
    // The three ways to meet such a file: found by the walk, named for a rewrite, and a device
    // named for a check. The path is the second argument each time, which the loop relies on. In
    // the last two runs no page is read, so status 1 comes from the skip alone.
    for (const std::vector<std::string>& arguments :
        { std::vector<std::string> { "--check", m_dir.string() },
            { "-i", (m_dir / "fifo.html").string() }, { "--check", "/dev/null" } }) {
        const CommandResult result = runCommand(arguments);
        EXPECT_EQ(result.status, 1) << arguments[1];
        const std::string named
            = arguments[1] == m_dir.string() ? (m_dir / "fifo.html").string() : arguments[1];
        EXPECT_NE(result.err.find(named + ": skipped: not a regular file, which is never opened"),
            std::string::npos)
            << result.err;
    }
    EXPECT_EQ(readFile(m_dir / "p.html"), kPage);
}

TEST_F(ProtectCommand, LeavesSkippedFilesUntouched)
{
    const std::string latin1 = "<p>caf\xE9 " + kAddress;
    const std::string declared = "<meta charset=Shift_JIS><p>" + kAddress;
    // The length is given because a string made from the bare literal would end before the zero
    // byte, and the page would no longer be binary.
    const std::string binary = std::string("<p>\0", 4) + kAddress;
    const fs::path a = file("latin1.html", latin1);
    const fs::path b = file("declared.html", declared);
    const fs::path c = file("binary.html", binary);
    // A byte order mark and three characters of two bytes each, 8 bytes in all. It also holds zero
    // bytes, so the message expected below shows that the mark is looked at before the page is
    // called binary.
    const std::string utf16("\xFF\xFE<\0p\0>\0", 8);
    const fs::path d = file("utf16.html", utf16);
    // Sparse: one byte more than the limit, without the disk space.
    const fs::path big = file("big.html", kPage);
    // The added bytes read as zero, yet the reason expected below is the size and not a binary
    // file.
    ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kMaxPageBytes + 1)), 0);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // Must follow the truncate call, which sets a new time. An unchanged stamp then shows that a
    // skipped file was not even rewritten with the same bytes.
    for (const fs::path& path : { a, b, c, d, big })
        fs::last_write_time(path, old);

    const CommandResult result = runCommand({ "-i", m_dir.string() });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile(a), latin1);
    EXPECT_EQ(readFile(b), declared);
    EXPECT_EQ(readFile(c), binary);
    EXPECT_EQ(readFile(d), utf16);
    // Asks for the size alone, as reading the file would take more than 256 MiB of memory.
    EXPECT_EQ(fs::file_size(big), kMaxPageBytes + 1);
    for (const fs::path& path : { a, b, c, d, big })
        EXPECT_EQ(fs::last_write_time(path), old) << path;
    // Looks for each message by itself, so the order in which the files are reported is left open.
    for (const char* message : { "latin1.html: skipped: not valid UTF-8 (byte offset 6)",
             "declared.html: skipped: it declares the encoding 'Shift_JIS', in which a byte of "
             "ASCII can be part of another character",
             "utf16.html: skipped: it is UTF-16LE (it begins with a byte order mark), not UTF-8",
             "binary.html: skipped: a binary file", "big.html: skipped: larger than 256 MiB" })
        EXPECT_NE(result.err.find(message), std::string::npos) << message << "\n" << result.err;
}

} // namespace
