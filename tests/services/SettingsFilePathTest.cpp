// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TestFiles.h"
#include "mod_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace entiform;

namespace {

// Checks which settings file is chosen for a program folder: the one inside it if that can be
// written, else a per-user one below XDG_CONFIG_HOME, with the file to read from chosen in a
// second step. The fixture points that variable at a temporary tree and restores it afterwards.
// Tests shape the program folder with files, subfolders and permission bits, ask for the path,
// then undo the change for the next case. Permission bits do not stop root, so cases that depend
// on them run under an Unprivileged guard and are skipped if it fails.
const auto kEveryoneAll = QFileDevice::Permissions::fromInt(0x7777);
// Keeps the execute bits, without which a folder could not be entered and the files in it could
// not be read.
const auto kEveryoneRead = QFileDevice::Permissions::fromInt(0x5555);

class SettingsFilePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Null if the variable was not set, which tells TearDown to unset it again instead of
        // setting it to an empty text.
        m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        m_configHome = m_root.filePath(QStringLiteral("config"));
        QDir().mkpath(m_configHome);
        // QTemporaryDir makes its folder accessible to the owner only, which would shut out a
        // process that has given up root's rights.
        QFile::setPermissions(m_root.path(), kEveryoneAll);
        QFile::setPermissions(m_configHome, kEveryoneAll);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome));
        m_program = m_root.filePath(QStringLiteral("program"));
        QDir().mkpath(m_program);
        QFile::setPermissions(m_program, kEveryoneAll);
    }
    void TearDown() override
    {
        // A test that ended early can leave the folder read-only, and then its entries could not
        // be deleted with m_root.
        QFile::setPermissions(m_program, kEveryoneAll);
        if (m_savedConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    }
    // Only builds the expected path and creates nothing, so a folder found there was made by the
    // code under test.
    QString fallback() const { return m_configHome + QStringLiteral("/Entiform/setting.ini"); }

    QTemporaryDir m_root;
    QString m_program;
    QString m_configHome;
    QByteArray m_savedConfigHome;
};

TEST_F(SettingsFilePathTest, UsesTheProgramFolderWhenWritable)
{
    const QString local = m_program + QStringLiteral("/setting.ini");
    // No setting.ini exists yet: a folder in which it could be created is enough.
    EXPECT_EQ(settingsFilePath(m_program), local);

    writeBytes(local, "[Entiform]\nX=1\n");
    EXPECT_EQ(settingsFilePath(m_program), local);

    // The folder text is joined as it is: a trailing separator gives two in a row.
    const QString joined = settingsFilePath(m_program + QStringLiteral("/"));
    EXPECT_EQ(joined, m_program + QStringLiteral("//setting.ini"));
    EXPECT_EQ(WriteIniString(
                  QStringLiteral("Entiform"), QStringLiteral("X"), QStringLiteral("2"), joined),
        1);
    // Repeated separators count as one, so the value written through the joined path must show up
    // under the plain one.
    EXPECT_EQ(GetIniInt(QStringLiteral("Entiform"), QStringLiteral("X"), 0, local), 2);
    // Choosing the program folder must not create the per-user one as a side effect.
    EXPECT_FALSE(QFileInfo::exists(m_configHome + QStringLiteral("/Entiform")));
}

TEST_F(SettingsFilePathTest, FallsBackToTheConfigFolder)
{
    struct Case {
        const char* name;
        // Gets m_program and returns the folder to ask about, which may be another path, such as a
        // missing subfolder.
        std::function<QString(const QString& program)> programFolder; // prepares the folder
        // True where permission bits alone stand in the way; the other obstacles hold for root as
        // well.
        bool needsUnprivileged;
    };
    const Case cases[] = {
        { "program folder missing",
            [](const QString& program) { return program + QStringLiteral("/missing"); }, false },
        { "program folder below a regular file",
            [](const QString& program) {
                writeBytes(program + QStringLiteral("/file"), "x");
                return program + QStringLiteral("/file");
            },
            false },
        { "setting.ini is a folder",
            [](const QString& program) {
                QDir(program).mkdir(QStringLiteral("setting.ini"));
                return program;
            },
            false },
        { "installed program (marker beside it), folder writable",
            [](const QString& program) {
                // An empty marker file is enough: its presence decides, even though the folder is
                // writable.
                writeBytes(program + QStringLiteral("/per-user-settings"), "");
                return program;
            },
            false },
        { "read-only program folder",
            [](const QString& program) {
                QFile::setPermissions(program, kEveryoneRead);
                return program;
            },
            true },
        { "read-only settings file",
            [](const QString& program) {
                const QString file = program + QStringLiteral("/setting.ini");
                writeBytes(file, "[Entiform]\n");
                // The folder stays writable here, so the existing file's own permissions have to
                // be looked at too.
                QFile::setPermissions(file, QFileDevice::Permissions::fromInt(0x4444));
                return program;
            },
            true },
    };
    for (const Case& c : cases) {
        // Removes the folder an earlier case had created, so the check that it exists proves
        // something for this case.
        QDir(m_configHome).removeRecursively();
        QDir().mkpath(m_configHome);
        QFile::setPermissions(m_configHome, kEveryoneAll);
        const QString folder = c.programFolder(m_program);
        QString path;
        {
            // The inner block ends the guard before the clean-up, which needs the full rights
            // again.
            const Unprivileged guard;
            if (c.needsUnprivileged && !guard.ok())
                continue;
            path = settingsFilePath(folder);
        }
        EXPECT_EQ(path, fallback()) << c.name;
        EXPECT_TRUE(QFileInfo(fallback()).dir().exists()) << c.name;

        // Write permission has to come back first, or the folder's contents could not be removed.
        QFile::setPermissions(m_program, kEveryoneAll);
        QDir(m_program).removeRecursively();
        QDir().mkpath(m_program);
        QFile::setPermissions(m_program, kEveryoneAll);
    }
}

// A program folder whose file cannot be written: the settings are written to the per-user file,
// and read from the program folder's until that exists.
TEST_F(SettingsFilePathTest, UnwritableFileIsWhereTheSettingsStart)
{
    const QString local = m_program + QStringLiteral("/setting.ini");
    struct Case {
        const char* name;
        bool readOnlyFolder; // else the file is read-only
        bool perUserFileExists;
    };
    const Case cases[] = {
        { "read-only file", false, false },
        { "read-only file, per-user file written", false, true },
        { "read-only folder", true, false },
        { "read-only folder, per-user file written", true, true },
    };
    for (const Case& c : cases) {
        QDir(m_configHome).removeRecursively();
        QDir().mkpath(m_configHome);
        QFile::setPermissions(m_configHome, kEveryoneAll);
        writeBytes(local, "[Entiform]\nX=1500\nY=1500\nSplitbar=700\n");
        // The file is written before the folder is locked, as it could not be created afterwards.
        // In the read-only folder cases the file itself stays writable, so the folder alone causes
        // the fallback.
        QFile::setPermissions(local, c.readOnlyFolder ? kEveryoneAll : kEveryoneRead);
        if (c.readOnlyFolder)
            QFile::setPermissions(m_program, kEveryoneRead);
        {
            const Unprivileged guard;
            // Every case here depends on permissions, so the whole test is skipped, not just one
            // row.
            if (!guard.ok())
                GTEST_SKIP() << "root cannot drop its rights, so nothing is read-only to it";
            const QString written = settingsFilePath(m_program);
            EXPECT_EQ(written, fallback()) << c.name;
            if (c.perUserFileExists) {
                ASSERT_EQ(WriteIniString(QStringLiteral("Entiform"), QStringLiteral("X"),
                              QStringLiteral("30"), written),
                    1)
                    << c.name;
            }
            // The write path is passed in, and the answer is that path once its file exists, else
            // the program folder's file: X reads 30 in the first case and 1500 in the second.
            const QString read = settingsReadPath(m_program, written);
            EXPECT_EQ(read, c.perUserFileExists ? fallback() : local) << c.name;
            EXPECT_EQ(GetIniInt(QStringLiteral("Entiform"), QStringLiteral("X"), 0, read),
                c.perUserFileExists ? 30 : 1500)
                << c.name;
        }
        QFile::setPermissions(m_program, kEveryoneAll);
        QFile::setPermissions(local, kEveryoneAll);
        // Neither choosing a path nor saving to the per-user file may touch the program folder's
        // copy.
        EXPECT_EQ(readBytes(local), "[Entiform]\nX=1500\nY=1500\nSplitbar=700\n") << c.name;
    }
    // A writable program folder reads its own file, whatever lies in the per-user folder.
    EXPECT_EQ(settingsReadPath(m_program, local), local);
    // A missing folder has no settings to start from, so the per-user path comes back.
    EXPECT_EQ(settingsReadPath(m_program + QStringLiteral("/missing"), fallback()), fallback());
}

} // namespace
