// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Hostile settings files through the real window: it opens, and its exit keeps the file whole.
#include "RobustSupport.h"
#include "WindowTestMain.h"

#include "ProfileFile.h"
#include "Twips.h"
#include "TwipsGeometry.h"
#include "frmMain.h"
#include "mod_ini.h"

#include <QAction>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <climits>
#include <optional>

using namespace entiform;

namespace {

// Starts the main window on a prepared setting.ini, checks the frame, splitter and option it took
// from there, toggles the option so that closing has something to write, and reads the file back.
// The expected bytes are computed: replayed() puts the values found after the exit into the
// original content, so a change anywhere else shows as a difference. Rows with a read-only folder
// run without root's rights and expect the writes in the per-user file, with the local one
// untouched. The rows share one HOME, but each has its own program and configuration folder.
const QString kSection = QStringLiteral("Entiform");
// The keys in the order the exit writes them.
const QStringList kKeys { "Splitbar", "br", "X", "Y", "H", "W" };
constexpr qint64 kMiB = 1024 * 1024;

QRect pixelsOf(const QRect& twips)
{
    return { twipsToPixelsX(twips.x()), twipsToPixelsY(twips.y()), twipsToPixelsX(twips.width()),
        twipsToPixelsY(twips.height()) };
}

QByteArray makeGarbage(qsizetype size, quint32 seed)
{
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

// A section of other entries, about `size` bytes long.
QByteArray filler(qint64 size)
{
    QByteArray bytes;
    if (size <= 0)
        return bytes;
    // The last entry may run past the wanted size. With a seven-digit index it has 1 + 7 + 1 + 52
    // + 1 = 62 bytes, which fit into the spare 64.
    bytes.reserve(size + 64);
    bytes.append("[Other]\n");
    const QByteArray value(52, 'v');
    // Every entry ends with a line break, so a section header put behind the filler starts on a
    // line of its own.
    for (int i = 0; bytes.size() < size; ++i)
        bytes.append("k" + QByteArray::number(i) + "=" + value + "\n");
    return bytes;
}

// The file that writing the six values found in `written` into `original` gives.
QByteArray replayed(const QByteArray& original, const QByteArray& written)
{
    const ProfileFile after(written);
    ProfileFile expected(original);
    // The order counts: keys the original lacks are added one after the other, so they have to
    // come in the order in which the window writes them. A key missing from `written` is skipped
    // here; the checks on the single values catch that.
    for (const QString& key : kKeys) {
        if (const std::optional<QByteArray> value = after.value(kSection, key))
            expected.setValue(kSection, key, QString::fromUtf8(*value));
    }
    return expected.bytes();
}

// What the window held just before it closed, in the file's units, to compare with what the file
// then says.
struct ExitState {
    QRect frameTwips;
    int splitbar = 0;
    bool br = false;
};

const QByteArray kStored("[Entiform]\nX=1500\nY=750\nW=6000\nH=3000\nSplitbar=900\nbr=-1\n");
// Has to agree with X, Y, W and H in kStored; QRect takes the width before the height.
const QRect kStoredFrame(1500, 750, 6000, 3000);
const QRect kDefaultFrame(0, 0, 7000, 2800);

} // namespace

class SettingsFileRobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensAndExitKeepsFile_data();
    void opensAndExitKeepsFile();

private:
    QTemporaryDir m_home;
};

void SettingsFileRobustnessTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Everyone gets full rights, because the rows that drop root's rights still use this folder as
    // HOME.
    QVERIFY(QFile::setPermissions(m_home.path(), QFile::Permissions(0x7777)));
    qputenv("HOME", m_home.path().toLocal8Bit());
}

void SettingsFileRobustnessTest::opensAndExitKeepsFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("fillerBefore"); // bytes of other entries in front of the content
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QRect>("frameTwips"); // outer rectangle at open; invalid: not checked
    QTest::addColumn<int>("splitbar");
    QTest::addColumn<bool>("br");
    QTest::addColumn<QByteArray>("kept"); // bytes the rewritten file still holds

    // The defaults expected for this row rest on the seed: these bytes must hold no line that
    // reads as the section's header.
    const QByteArray garbage = makeGarbage(64 * 1024, 20240501);
    const QByteArray tail = makeGarbage(4096, 7);
    QTest::newRow("binary garbage")
        << garbage << qint64(0) << false << kDefaultFrame << 640 << false << garbage;
    // The line break ends the garbage so that the header is recognized. The tail follows the last
    // entry directly and must still be there after the rewrite.
    QTest::newRow("garbage around the section") << garbage + "\n" + kStored + tail << qint64(0)
                                                << false << kStoredFrame << 900 << true << tail;
    QTest::newRow("empty") << QByteArray() << qint64(0) << false << kDefaultFrame << 640 << false
                           << QByteArray();
    QTest::newRow("100 MiB, section at the end")
        << kStored << 100 * kMiB << false << kStoredFrame << 900 << true << QByteArray();
    // The first section and the first key in it win: X stays 1500 despite the 2000 that follows in
    // the same section, and the second section, which differs only in case, is not used. All these
    // bytes must outlast the exit.
    const QByteArray later("X=2000\n[Other]\nX=3000\n[entiform]\nX=4000\nSplitbar=1200\nbr=0\n");
    QTest::newRow("duplicate sections and keys")
        << kStored + later << qint64(0) << false << kStoredFrame << 900 << true << later;
    // The header has blanks inside its brackets, a key has them on both sides, and the last line
    // has no line end; the stored values must be found all the same.
    QTest::newRow("CR LF, byte order mark, blanks")
        << QByteArray("\xEF\xBB\xBF; kept\r\n[ Entiform ]\r\n X = 1500 \r\nY=750\r\nW=6000\r\n"
                      "H=3000\r\nSplitbar=900\r\nbr=-1")
        << qint64(0) << false << kStoredFrame << 900 << true << QByteArray("; kept\r\n");
    // 4294967296 is 2^32 and 18446744073709551616 is 2^64, so cutting them to 32 bits would give
    // 0. br shows the difference: it must come out as true. Splitbar is one below the smallest
    // 32-bit number and must stop at INT_MIN.
    QTest::newRow("beyond 32 bits, position")
        << QByteArray("[Entiform]\nX=4294967296\nY=-99999999999999999999\nW=6000\nH=3000\n"
                      "Splitbar=-2147483649\nbr=18446744073709551616\n")
        << qint64(0) << false << QRect(0, 0, 6000, 3000) << INT_MIN << true << QByteArray();
    // W is one above the largest 32-bit number and H one below the smallest. The resulting frame
    // is left unchecked; the splitter must stop at INT_MAX, and br, which is -2^32, must not turn
    // into 0.
    QTest::newRow("beyond 32 bits, size and splitter")
        << QByteArray("[Entiform]\nX=0\nY=0\nW=2147483648\nH=-2147483649\n"
                      "Splitbar=99999999999\nbr=-4294967296\n")
        << qint64(0) << false << QRect() << INT_MAX << true << QByteArray();
    // The unwritable file is what the window starts from; the per-user file gets the writes.
    QTest::newRow("read-only folder")
        << kStored << qint64(0) << true << kStoredFrame << 900 << true << QByteArray();
    QTest::newRow("read-only folder, garbage")
        << garbage << qint64(0) << true << kDefaultFrame << 640 << false << QByteArray();
}

void SettingsFileRobustnessTest::opensAndExitKeepsFile()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, fillerBefore);
    QFETCH(bool, readOnlyFolder);
    QFETCH(QRect, frameTwips);
    QFETCH(int, splitbar);
    QFETCH(bool, br);
    QFETCH(QByteArray, kept);

    QTemporaryDir program;
    QTemporaryDir config;
    QVERIFY(program.isValid() && config.isValid());
    // The window may run without root's rights and must then be able to create its file in here.
    QVERIFY(QFile::setPermissions(config.path(), QFile::Permissions(0x7777)));
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QString local = program.filePath(QStringLiteral("setting.ini"));
    // Asked for only after XDG_CONFIG_HOME is set, since Qt derives the path from it. The check
    // below makes sure that the test cannot touch the settings of whoever runs it.
    const QString fallback
        = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/setting.ini";
    QVERIFY2(fallback.startsWith(config.path()), qPrintable(fallback));
    const QByteArray original = filler(fillerBefore) + content;
    content.clear();
    QVERIFY(writeFileBytes(local, original));
    if (readOnlyFolder) {
        // Comes after the file has been written, which would otherwise fail for an ordinary user.
        QVERIFY(QFile::setPermissions(program.path(), QFile::Permissions(0x5555)));
    }

    std::optional<Unprivileged> user;
    if (readOnlyFolder) {
        // The rights are dropped before the window is made, so that its choice of file and its
        // writes at the exit both happen without them.
        user.emplace();
        if (!user->ok())
            QSKIP("root cannot drop its rights, so no folder is read-only to it");
    }
    const QString written = readOnlyFolder ? fallback : local;
    ExitState atExit;
    {
        // The inner scope destroys the window before the file is examined.
        frmMain window(frmMain::Options { program.path(), QString() });
        // The constructor must already have settled which file gets the writes.
        QCOMPARE(IniFile, written);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (frameTwips.isValid())
            QCOMPARE(window.frameGeometry(), pixelsOf(frameTwips));
        // Shown within the range the client area allows; stored as read until a drag.
        QCOMPARE(window.bands().pic.Top,
            splitterLayoutTop(splitbar, wholeTwipsY(window.centralWidget()->height())));
        auto* option = window.findChild<QAction*>(QStringLiteral("mnuOptionItem2"));
        QVERIFY(option);
        QCOMPARE(option->isChecked(), br);
        option->trigger(); // so that the exit changes the file
        // Read after the toggle and before close(), so it is the frame that the exit has to store.
        const QRect frame = window.frameGeometry();
        // The splitter's entry is the number read at the start, not the position shown: in the row
        // with Splitbar=99999999999 the file must still give INT_MAX afterwards, however small the
        // window is.
        atExit = { QRect(wholeTwipsX(frame.x()), wholeTwipsY(frame.y()), wholeTwipsX(frame.width()),
                       wholeTwipsY(frame.height())),
            splitbar, option->isChecked() };
        window.close();
    }
    user.reset();

    const auto read = [&written](const char* key) {
        // The default is a number that no row expects, so a key that was not written makes the
        // comparison fail.
        return GetIniInt(kSection, QString::fromLatin1(key), -99999, written);
    };
    QCOMPARE(read("Splitbar"), atExit.splitbar);
    // A set option is stored as -1, not 1.
    QCOMPARE(read("br"), atExit.br ? -1 : 0);
    QCOMPARE(read("X"), atExit.frameTwips.x());
    QCOMPARE(read("Y"), atExit.frameTwips.y());
    QCOMPARE(read("W"), atExit.frameTwips.width());
    QCOMPARE(read("H"), atExit.frameTwips.height());

    const QByteArray after = fileBytes(written);
    if (readOnlyFolder) {
        const QString unchanged = difference(fileBytes(local), original);
        QVERIFY2(unchanged.isEmpty(), qPrintable(unchanged));
        // Replaying into empty content shows that the new per-user file holds the written values
        // and nothing copied from the unwritable one.
        const QString fresh = difference(after, replayed({}, after));
        QVERIFY2(fresh.isEmpty(), qPrintable(fresh));
        return;
    }
    // Only the six values changed, in place or appended to the first section.
    const QString changed = difference(after, replayed(original, after));
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    // What stands before the first mention of the section's name must be untouched. Without a
    // mention the section is appended, so the whole original has to be the start of the new file.
    const qsizetype sectionAt = original.toLower().indexOf("entiform");
    QVERIFY(after.startsWith(sectionAt < 0 ? original : original.left(sectionAt)));
    QVERIFY(after.contains(kept));
}

ENTIFORM_WINDOW_TEST_MAIN(SettingsFileRobustnessTest)
#include "SettingsFileRobustnessTest.moc"
