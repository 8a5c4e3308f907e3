// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "FileLock.h"
#include "TestFiles.h"
#include "mod_ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace entiform;

namespace {

// Runs GetIniInt() and WriteIniString() on real files in a temporary folder that each test gets
// anew. A write answers 1 for success and 0 for failure, and most tests then compare the whole
// file, so a change beside the wanted value shows as well. The later tests cover what surrounds a
// write: links, owners, modes and the lock file next to the settings. Since mode bits do not bind
// root, tests that need a refusal drop its rights in an inner scope and look at the result after
// it.
const QString kSection = QStringLiteral("Entiform");

class ModIni : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("setting.ini")) const
    {
        return m_folder.filePath(name);
    }
    int read(const char* key, int defaultValue) const
    {
        return GetIniInt(kSection, QString::fromLatin1(key), defaultValue, path());
    }
    int write(const char* key, const QString& value) const
    {
        return WriteIniString(kSection, QString::fromLatin1(key), value, path());
    }

    // Removed with its content when the fixture goes, together with lock files left in it.
    QTemporaryDir m_folder;
};

TEST_F(ModIni, ReadsValuesAsTheProgramReliesOnThem)
{
    struct Case {
        const char* file;
        const char* key;
        int defaultValue;
        int expected;
    };
    // A value that is no number gives 0, but a missing key or an empty value gives the default:
    // "Splitbar=abc" reads as 0, "Splitbar=" as 640. Of two keys or two sections with the same
    // name the first counts, so Y=3 in the second section is not found.
    const Case cases[] = {
        { "[Entiform]\nSplitbar=700.5\n", "Splitbar", 640, 700 },
        { "[Entiform]\nSplitbar=700abc\n", "Splitbar", 640, 700 },
        { "[Entiform]\nSplitbar=abc\n", "Splitbar", 640, 0 },
        { "[Entiform]\nX=-1200\n", "X", 0, -1200 },
        { "[Entiform]\nY=+5\n", "Y", 0, 5 },
        { "[Entiform]\nW=  42\n", "W", 7000, 42 },
        { "[Entiform]\nH = 2800 \n", "H", 0, 2800 },
        { "[Entiform]\nbr=1\n", "br", 0, 1 },
        { "[Entiform]\nbr=-1\n", "br", 0, -1 },
        { "[Entiform]\nbr=0\n", "br", 0, 0 },
        { "[Entiform]\nbr=yes\n", "br", 0, 0 },
        { "[Entiform]\nX=1\n", "W", 7000, 7000 },
        { "[Other]\nW=1\n", "W", 7000, 7000 },
        { "[Entiform]\nSplitbar=\n", "Splitbar", 640, 640 },
        { "[Entiform]\nSplitbar=   \n", "Splitbar", 640, 640 },
        { "[entiform]\r\nSPLITBAR=99\r\n", "Splitbar", 640, 99 },
        { "[Entiform]\nX=11\nX=22\n", "X", 0, 11 },
        { "[Entiform]\nX=1\n[Entiform]\nX=2\nY=3\n", "Y", 0, 0 },
        { "[Entiform]\nX=99999999999\n", "X", 0, std::numeric_limits<std::int32_t>::max() },
        { "[Entiform]\nX=-99999999999\n", "X", 0, std::numeric_limits<std::int32_t>::min() },
        { "", "W", 7000, 7000 },
    };
    for (const Case& c : cases) {
        writeBytes(path(), c.file);
        EXPECT_EQ(read(c.key, c.defaultValue), c.expected) << c.file;
    }
}

TEST_F(ModIni, UnreadableFilesGiveTheDefault)
{
    EXPECT_EQ(read("W", 7000), 7000); // no file
    // An empty path must give the default too.
    EXPECT_EQ(GetIniInt(kSection, QStringLiteral("W"), 7000, QString()), 7000);

    // A folder takes the file's name here. Reading falls back to the default, and a write must
    // fail and leave the folder standing.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("setting.ini")));
    EXPECT_EQ(read("W", 7000), 7000);
    EXPECT_EQ(write("W", QStringLiteral("1")), 0);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(ModIni, BinaryGarbageReadsAsDefaultsAndIsKeptOnWrite)
{
    // The standard fixes the sequence of mt19937, so a given seed yields the same garbage
    // everywhere.
    std::mt19937 random(2024);
    QByteArray garbage(qsizetype { 64 } * 1024, '\0');
    for (char& byte : garbage)
        byte = static_cast<char>(random() & 0xFF);
    writeBytes(path(), garbage);
    EXPECT_EQ(read("Splitbar", 640), 640);
    EXPECT_EQ(read("br", 0), 0);

    ASSERT_EQ(write("Splitbar", QStringLiteral("700")), 1);
    EXPECT_EQ(read("Splitbar", 640), 700);
    const QByteArray after = readBytes(path());
    EXPECT_TRUE(after.startsWith(garbage));
    // The new section needs a line of its own; without the line break before it, the header would
    // become part of the garbage's last line.
    EXPECT_TRUE(after.endsWith("\n[Entiform]\nSplitbar=700\n"));
}

TEST_F(ModIni, HundredMebibyteFileReadsAndWrites)
{
    // The x bytes form one line of 100 MiB, and the only section comes after it, so a reader that
    // stops early or limits the length of a line would miss X.
    QByteArray data(qsizetype { 100 } * 1024 * 1024, 'x');
    data += "\n[Entiform]\nX=3\n";
    writeBytes(path(), data);
    EXPECT_EQ(read("X", 0), 3);
    EXPECT_EQ(read("Y", 9), 9);
    ASSERT_EQ(write("Y", QStringLiteral("4")), 1);
    EXPECT_EQ(readBytes(path()), data + "Y=4\n");
}

TEST_F(ModIni, OversizedFileIsNeitherReadNorRewritten)
{
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Entiform]\nX=3\n");
        // The entry at the front is valid, so the size alone must be the reason that X reads as
        // the default 0 instead of 3. The added part is a hole and takes hardly any disk space.
        ASSERT_TRUE(file.resize(qint64 { 300 } * 1024 * 1024)); // sparse
    }
    EXPECT_EQ(read("X", 0), 0);
    EXPECT_EQ(write("X", QStringLiteral("4")), 0);
    EXPECT_EQ(QFileInfo(path()).size(), qint64 { 300 } * 1024 * 1024);
}

TEST_F(ModIni, FirstRunWritesKeysInTheOrderWritten)
{
    // The first write has to create the file and the section; each later one adds its key behind
    // the last. The order of this table is therefore the order expected in the file.
    const std::pair<const char*, const char*> writes[] = {
        { "Splitbar", "640" },
        { "br", "-1" },
        { "X", "-1200" },
        { "Y", "300" },
        { "H", "2800" },
        { "W", "7000" },
    };
    for (const auto& [key, value] : writes)
        ASSERT_EQ(write(key, QString::fromLatin1(value)), 1) << key;
    EXPECT_EQ(
        readBytes(path()), "[Entiform]\nSplitbar=640\nbr=-1\nX=-1200\nY=300\nH=2800\nW=7000\n");

    EXPECT_EQ(read("Splitbar", 0), 640);
    EXPECT_EQ(read("br", 0), -1);
    EXPECT_EQ(read("X", 0), -1200);
    EXPECT_EQ(read("Y", 0), 300);
    EXPECT_EQ(read("H", 0), 2800);
    EXPECT_EQ(read("W", 0), 7000);

    // A later exit changes values in place.
    ASSERT_EQ(write("Splitbar", QStringLiteral("1000")), 1);
    ASSERT_EQ(write("br", QStringLiteral("0")), 1);
    EXPECT_EQ(
        readBytes(path()), "[Entiform]\nSplitbar=1000\nbr=0\nX=-1200\nY=300\nH=2800\nW=7000\n");
}

TEST_F(ModIni, RewriteKeepsForeignContentByteForByte)
{
    // The br in [Other] must not be taken for the one sought. "Br" matches despite its case, and
    // only its value may change, not the blanks around it. X goes behind the section's last entry
    // and before the comment, with the CR LF of its neighbours, and the last line stays without a
    // line end.
    const QByteArray before = "; kept\r\n\r\n[Other]\r\nbr = 5\r\n\r\n[ entiform ]\r\n"
                              "  Br   =  1  \r\n; note\r\n\r\n[Last]\r\nZ=9";
    writeBytes(path(), before);
    ASSERT_EQ(write("br", QStringLiteral("-1")), 1);
    ASSERT_EQ(write("X", QStringLiteral("15")), 1);
    EXPECT_EQ(readBytes(path()),
        "; kept\r\n\r\n[Other]\r\nbr = 5\r\n\r\n[ entiform ]\r\n"
        "  Br   =  -1  \r\nX=15\r\n; note\r\n\r\n[Last]\r\nZ=9");
}

TEST_F(ModIni, RewriteKeepsPermissionsAndSymlinks)
{
    const QString target = path(QStringLiteral("real.ini"));
    writeBytes(target, "[Entiform]\nX=1\n");
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(target, permissions));
    // The settings path is a link to real.ini. The write has to change the target and leave the
    // link a link.
    ASSERT_TRUE(QFile::link(target, path()));

    ASSERT_EQ(write("X", QStringLiteral("2")), 1);
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(readBytes(target), "[Entiform]\nX=2\n");
    // Qt also reports the rights of the current user, in the 0x0700 digit, which depend on who
    // runs the test. The mask leaves them out and compares owner, group and others only.
    const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077);
    EXPECT_EQ(QFile::permissions(target) & ownerGroupOther, permissions);
}

TEST_F(ModIni, RootKeepsAnotherUsersFileTheirs)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    constexpr uid_t nobody = 65534;
    writeBytes(path(), "[Entiform]\nX=1\n");
    const QByteArray name = QFile::encodeName(path());
    ASSERT_EQ(::chown(name.constData(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(name.constData(), 0600), 0);

    // One write changes a value and the other adds a key; the owner has to survive both.
    ASSERT_EQ(write("X", QStringLiteral("2")), 1);
    ASSERT_EQ(write("Y", QStringLiteral("3")), 1);
    struct stat after;
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_uid, nobody);
    EXPECT_EQ(after.st_gid, nobody);
    // st_mode also holds the file type, which the mask removes.
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(readBytes(path()), "[Entiform]\nX=2\nY=3\n");
}

TEST_F(ModIni, LockFileOfRootServesOtherUsers)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make the lock file";
    writeBytes(path(), "[Entiform]\n");
    QFile::setPermissions(path(), QFileDevice::Permissions::fromInt(0x6666)); // rw for everyone
    QFile::setPermissions(m_folder.path(), QFileDevice::Permissions::fromInt(0x7777));
    // With this mask a newly created file loses all rights for group and others. The lock file
    // must be usable by others nevertheless, or the write below would fail.
    const mode_t mask = ::umask(077);
    // Kept in a variable so that the mask is restored before an assertion can leave the test.
    const int byRoot = write("X", QStringLiteral("1"));
    ::umask(mask);
    ASSERT_EQ(byRoot, 1);
    {
        // This writer finds the lock file that root's write made and has to be able to lock it.
        const Unprivileged guard;
        ASSERT_TRUE(guard.ok());
        EXPECT_EQ(write("Y", QStringLiteral("2")), 1);
    }
    EXPECT_EQ(readBytes(path()), "[Entiform]\nX=1\nY=2\n");
}

TEST_F(ModIni, HardLinkGetsAFileOfItsOwn)
{
    const QString other = path(QStringLiteral("other.ini"));
    writeBytes(other, "[Entiform]\nX=1\n");
    // Both names now stand for the same file, so writing into it in place would change other.ini
    // as well.
    ASSERT_EQ(
        ::link(QFile::encodeName(other).constData(), QFile::encodeName(path()).constData()), 0);

    ASSERT_EQ(write("X", QStringLiteral("2")), 1);
    EXPECT_EQ(readBytes(path()), "[Entiform]\nX=2\n");
    EXPECT_EQ(readBytes(other), "[Entiform]\nX=1\n");
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    // One link left means that the path now names a file of its own.
    EXPECT_EQ(info.st_nlink, 1u);
}

TEST_F(ModIni, WriteWaitsForTheLockOfAnotherWriter)
{
    writeBytes(path(), "[Entiform]\nX=1\n");
    std::optional<FileLock> other;
    // The lock is free, so no waiting time is needed. The optional lets the thread below release
    // it early by reset().
    other.emplace(path() + QStringLiteral(".lock"), std::chrono::milliseconds(0));
    ASSERT_TRUE(other->isLocked());
    // Holds the lock for 300 ms while write() already waits for it on the main thread. A writer
    // that gave up at once would return 0, and join() makes sure the thread is done with `other`
    // before it goes out of scope.
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.reset();
    });
    EXPECT_EQ(write("X", QStringLiteral("2")), 1);
    release.join();
    EXPECT_EQ(readBytes(path()), "[Entiform]\nX=2\n");
}

TEST_F(ModIni, WriteFailsWhenTheLockIsNotToBeHad)
{
    const QByteArray before = "[Entiform]\nX=1\n";
    writeBytes(path(), before);
    const QString lock = path() + QStringLiteral(".lock");
    {
        const FileLock other(lock, std::chrono::milliseconds(0));
        ASSERT_TRUE(other.isLocked());
        EXPECT_EQ(write("X", QStringLiteral("2")), 0); // after waiting in vain
    }
    EXPECT_EQ(readBytes(path()), before);

    // The lock file is still there after its lock was released, so it has to go before a folder
    // can take its name. A folder cannot be opened for locking, and the write must then fail
    // rather than go on without a lock.
    ASSERT_TRUE(QFile::remove(lock));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("setting.ini.lock")));
    EXPECT_EQ(write("X", QStringLiteral("2")), 0);
    EXPECT_EQ(readBytes(path()), before);

    // A planted link is not followed, so nothing is created where it points.
    ASSERT_TRUE(QDir(lock).removeRecursively());
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    // The link's target does not exist, so opening the lock file through the link with leave to
    // create it would make `elsewhere`.
    ASSERT_TRUE(QFile::link(elsewhere, lock));
    EXPECT_EQ(write("X", QStringLiteral("2")), 0);
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

TEST_F(ModIni, WriteOfTheValueAlreadyThereSucceeds)
{
    writeBytes(path(), "[Entiform]\nX = 5 \n");
    // Having nothing to change counts as success, and the blanks around the value stay.
    EXPECT_EQ(write("X", QStringLiteral("5")), 1);
    EXPECT_EQ(readBytes(path()), "[Entiform]\nX = 5 \n");
}

TEST_F(ModIni, FailedWritesKeepTheOldFile)
{
    const QByteArray before = "[Entiform]\nX=1\n";
    writeBytes(path(), before);
    // Written as it is, this value would end its line and start a new section, so it has to be
    // refused.
    EXPECT_EQ(write("X", QStringLiteral("1\n[Evil]")), 0);
    // An empty section name must be refused too, without touching the file.
    EXPECT_EQ(WriteIniString(QString(), QStringLiteral("X"), QStringLiteral("2"), path()), 0);
    EXPECT_EQ(readBytes(path()), before);

    // Root writes anywhere, but not below a regular file.
    EXPECT_EQ(WriteIniString(kSection, QStringLiteral("X"), QStringLiteral("2"),
                  path() + QStringLiteral("/setting.ini")),
        0);
    EXPECT_EQ(readBytes(path()), before);
}

TEST_F(ModIni, WriteIntoReadOnlyFolderFails)
{
    const QByteArray before = "[Entiform]\nX=1\n";
    writeBytes(path(), before);
    // The file itself is writable, so the refusal can only come from the folder, where no new file
    // can be made.
    QFile::setPermissions(path(), QFileDevice::Permissions::fromInt(0x6666)); // rw for everyone
    QFile::setPermissions(
        m_folder.path(), QFileDevice::Permissions::fromInt(0x5555)); // r-x for everyone
    {
        const Unprivileged guard;
        if (!guard.ok())
            GTEST_SKIP() << "cannot drop root's rights";
        EXPECT_EQ(write("X", QStringLiteral("2")), 0);
        // X would change an existing value and Y would add a key; both ways have to fail.
        EXPECT_EQ(write("Y", QStringLiteral("2")), 0);
    }
    QFile::setPermissions(m_folder.path(), QFileDevice::Permissions::fromInt(0x7755));
    EXPECT_EQ(readBytes(path()), before);
    // Neither a lock file nor a temporary file may be left beside the settings.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList { QStringLiteral("setting.ini") });
}

TEST_F(ModIni, WriteToReadOnlyFileFails)
{
    const QByteArray before = "[Entiform]\nX=1\n";
    writeBytes(path(), before);
    QFile::setPermissions(
        path(), QFileDevice::Permissions::fromInt(0x4444)); // read-only for everyone
    // The opposite case: the folder would allow the file to be replaced by a new one, so the write
    // has to respect the file's own mode for this to fail.
    QFile::setPermissions(m_folder.path(), QFileDevice::Permissions::fromInt(0x7777));
    {
        const Unprivileged guard;
        if (!guard.ok())
            GTEST_SKIP() << "cannot drop root's rights";
        EXPECT_EQ(write("X", QStringLiteral("2")), 0);
        // Reading needs no right to write and must still work.
        EXPECT_EQ(read("X", 0), 1);
    }
    EXPECT_EQ(readBytes(path()), before);
}

} // namespace
