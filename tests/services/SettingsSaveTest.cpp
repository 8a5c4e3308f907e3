// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
//
// Where a save puts its lock and its new file, and the clean-up of what killed saves left.
#include "FileReplace.h"
#include "ReplaceTemporaries.h"
#include "SettingsLock.h"
#include "TestFiles.h"
#include "mod_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace entiform;

namespace {

const QString kSection = QStringLiteral("Entiform");

class SettingsSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("program")));
        ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("elsewhere")));
    }
    QString program(const QString& name = QStringLiteral("setting.ini")) const
    {
        return m_root.filePath(QStringLiteral("program/") + name);
    }
    QString elsewhere(const QString& name) const
    {
        return m_root.filePath(QStringLiteral("elsewhere/") + name);
    }
    static QStringList names(const QString& folder)
    {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_root;
};

// A symlink is written through, but the lock lies beside the name used: a link to a file of
// the system's (say /etc/passwd) leaves no "<target>.lock" beside it, where the system's own
// tools look for theirs.
TEST_F(SettingsSave, LockLiesBesideTheNameUsedNeverBesideALinksTarget)
{
    const QString target = elsewhere(QStringLiteral("passwd"));
    writeBytes(target, "root:x:0:0\n");
    ASSERT_TRUE(QFile::link(target, program()));

    ASSERT_EQ(WriteIniString(kSection, QStringLiteral("X"), QStringLiteral("1"), program()), 1);
    EXPECT_EQ(readBytes(target), "root:x:0:0\n[Entiform]\nX=1\n");
    EXPECT_TRUE(QFileInfo(program()).isSymLink());
    EXPECT_EQ(names(m_root.filePath(QStringLiteral("elsewhere"))), QStringList { "passwd" });
    EXPECT_EQ(names(m_root.filePath(QStringLiteral("program"))),
        (QStringList { "setting.ini", "setting.ini.lock" }));
}

TEST_F(SettingsSave, TemporaryNamesAreOnlyOurs)
{
    const std::string target = "setting.ini";
    struct Case {
        const char* name;
        bool ours;
    };
    const Case cases[] = {
        { ".setting.ini.entiform-Ab12Cd", true },
        { ".setting.ini.entiform-zzzzzz", true },
        { ".setting.ini.entiform-Ab12C", false },
        { ".setting.ini.entiform-Ab12Cd7", false },
        { ".setting.ini.entiform-Ab12C-", false },
        { ".setting.ini.entiform-Ab12\u00e9d", false },
        { "setting.ini.entiform-Ab12Cd", false },
        { ".setting.ini.backup", false },
        { ".setting.ini.AbCdEf", false },
        { "setting.ini.lock", false },
        { ".Setting.ini.entiform-Ab12Cd", false },
        { ".other.ini.entiform-Ab12Cd", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTemporaryNameOf(c.name, target), c.ours) << c.name;
}

// What a save killed before its rename leaves is removed, and nothing else is.
TEST_F(SettingsSave, LeftoversOfKilledSavesAreRemoved)
{
    writeBytes(program(), "[Entiform]\nX=1\n");
    const QStringList kept { ".other.ini.entiform-Ab12Cd", "setting.ini", ".setting.ini.AbCdEf",
        "setting.ini.backup", ".setting.ini.entiform-Ab12C", ".setting.ini.entiform-Dir123",
        ".setting.ini.entiform-Lnk123" };
    for (const QString& name : kept)
        if (name != QStringLiteral("setting.ini"))
            writeBytes(program(name), "keep");
    QFile::remove(program(QStringLiteral(".setting.ini.entiform-Dir123")));
    ASSERT_TRUE(QDir().mkdir(program(QStringLiteral(".setting.ini.entiform-Dir123"))));
    QFile::remove(program(QStringLiteral(".setting.ini.entiform-Lnk123")));
    ASSERT_TRUE(QFile::link(program(QStringLiteral("setting.ini.backup")),
        program(QStringLiteral(".setting.ini.entiform-Lnk123"))));
    writeBytes(program(QStringLiteral(".setting.ini.entiform-Ab12Cd")), "[Entiform]\nX=2\n");
    writeBytes(program(QStringLiteral(".setting.ini.entiform-xY9zQ0")), "");

    removeLeftoverSaves(program());
    QStringList expected = kept;
    expected.append(QStringLiteral("setting.ini.lock"));
    expected.sort();
    EXPECT_EQ(names(m_root.filePath(QStringLiteral("program"))), expected);
    EXPECT_EQ(readBytes(program()), "[Entiform]\nX=1\n");

    // Through a symlink the new files lie beside its target.
    const QString target = elsewhere(QStringLiteral("real.ini"));
    writeBytes(target, "[Entiform]\n");
    ASSERT_TRUE(QFile::link(target, program(QStringLiteral("link.ini"))));
    writeBytes(elsewhere(QStringLiteral(".real.ini.entiform-Qq1234")), "");
    removeLeftoverSaves(program(QStringLiteral("link.ini")));
    EXPECT_EQ(names(m_root.filePath(QStringLiteral("elsewhere"))), QStringList { "real.ini" });
}

// With nothing left over, a start makes no lock file.
TEST_F(SettingsSave, NoLeftoversNoLockFile)
{
    writeBytes(program(), "[Entiform]\n");
    removeLeftoverSaves(program());
    EXPECT_EQ(names(m_root.filePath(QStringLiteral("program"))), QStringList { "setting.ini" });
}

// A second window saving while this one starts: its new file, not yet renamed, is no leftover.
// The clean-up waits for the writer's lock, by when the file has been renamed.
TEST_F(SettingsSave, SaveUnderWayKeepsItsNewFile)
{
    writeBytes(program(), "[Entiform]\nX=1\n");
    const QString temporary = program(QStringLiteral(".setting.ini.entiform-Wr1ter"));
    std::atomic<bool> created { false };
    bool renamed = false;
    std::thread writer([&] {
        const SettingsLock lock(program(), std::chrono::seconds(5));
        if (!lock.isLocked())
            return;
        writeBytes(temporary, "[Entiform]\nX=2\n");
        created = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        renamed = ::rename(QFile::encodeName(temporary).constData(),
                      QFile::encodeName(program()).constData())
            == 0;
    });
    while (!created)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    removeLeftoverSaves(program());
    writer.join();
    EXPECT_TRUE(renamed);
    EXPECT_EQ(readBytes(program()), "[Entiform]\nX=2\n");
}

// Writers through a symlink and through its target's own name exclude each other.
TEST_F(SettingsSave, LockOfTheTargetHoldsThroughALink)
{
    const QString target = elsewhere(QStringLiteral("real.ini"));
    writeBytes(target, "[Entiform]\n");
    ASSERT_TRUE(QFile::link(target, program()));
    const SettingsLock byTarget(target, std::chrono::milliseconds(0));
    ASSERT_TRUE(byTarget.isLocked());
    const SettingsLock byLink(program(), std::chrono::milliseconds(50));
    EXPECT_FALSE(byLink.isLocked());
}

} // namespace
