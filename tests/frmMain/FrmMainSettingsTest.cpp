// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Load and Unload against a settings file in a temporary folder.
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "BandLayout.h"
#include "SplitterBar.h"
#include "TerminationSignals.h"
#include "Twips.h"
#include "TwipsGeometry.h"
#include "mod_ini.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <csignal>

using namespace entiform;

namespace {

// Checks what the main window takes from its settings file at the start and what it writes back at
// the exit. A typical case seeds a WindowFixture with file text, lets create or show run the
// start, acts on the window, closes it and reads the file again through ini. Effects of the start
// are checked before the close and file contents after it, because the exit does the writing.
int ini(const WindowFixture& f, const char* key, int fallback = -99999)
{
    // No case expects -99999, so a key that was never written fails its comparison instead of
    // passing as 0.
    return GetIniInt(QStringLiteral("Entiform"), QString::fromLatin1(key), fallback, f.iniPath());
}

} // namespace

class FrmMainSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void firstStart();
    void storedValuesApplied_data();
    void storedValuesApplied();
    void maximizedExitKeepsGeometry();
    void splitterBelowClient_data();
    void splitterBelowClient();
    void optionRoundTrip_data();
    void optionRoundTrip();
    void settingsPathFollowsProgramFolder();
    void leftoverSavesRemovedAtStart();
    void terminationSignalClosesWindow();
};

void FrmMainSettingsTest::firstStart()
{
    WindowFixture f;
    f.create();
    QCOMPARE(IniFile, f.iniPath());
    f.show();
    const QRect frame = f.window()->frameGeometry();
    QCOMPARE(frame.topLeft(), QGuiApplication::primaryScreen()->geometry().topLeft());
    // 7000 x 2800 twips, made smaller only where the screen is smaller (at a scale of 2).
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    // At 96 dpi a pixel is 15 twips, so 7000 twips is about 467 pixels: that fits a screen 800
    // wide, but is cut to 400 at a scale of 2. The height, about 187 pixels, fits both.
    QCOMPARE(frame.size(), QSize(twipsToPixelsX(7000), twipsToPixelsY(2800)).boundedTo(available));
    QCOMPARE(f.window()->bands().pic.Top, 640);
    QVERIFY(!f.item(QStringLiteral("mnuOptionItem2"))->isChecked());
    QVERIFY(!QFile::exists(f.iniPath())); // nothing is written before the exit
    QVERIFY(f.window()->close());
    QCOMPARE(iniKeyOrder(f.iniBytes()), (QStringList { "Splitbar", "br", "X", "Y", "H", "W" }));
    QCOMPARE(ini(f, "Splitbar"), 640);
    QCOMPARE(ini(f, "br"), 0);
    // The expected values come from the frame taken before the close, since rounding to pixels or
    // the cut to the screen can make it differ from 7000 x 2800.
    QCOMPARE(ini(f, "X"), wholeTwipsX(frame.x()));
    QCOMPARE(ini(f, "Y"), wholeTwipsY(frame.y()));
    QCOMPARE(ini(f, "W"), wholeTwipsX(frame.width()));
    QCOMPARE(ini(f, "H"), wholeTwipsY(frame.height()));
}

void FrmMainSettingsTest::storedValuesApplied_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QRect>("expectedTwips"); // outer rectangle read back at exit
    QTest::addColumn<int>("splitbar");

    // Each fits the offscreen screen at a scale of 1 and of 2 (400 x 300 pixels), and is at least
    // as large as the window's least size.
    QTest::newRow("on screen") << QByteArray("[Entiform]\nX=150\nY=450\nW=5700\nH=3000\n"
                                             "Splitbar=900\n")
                               << QRect(150, 450, 5700, 3000) << 900;
    // X=-1200 and Y=-600 both become 0 while the size stays. Without a Splitbar key the bar takes
    // its default of 640.
    QTest::newRow("partly above and left of the screen: moved onto it")
        << QByteArray("[Entiform]\nX=-1200\nY=-600\nW=5700\nH=3000\n") << QRect(0, 0, 5700, 3000)
        << 640;
    QTest::newRow("off every screen")
        << QByteArray("[Entiform]\nX=300000\nY=300000\nW=6000\nH=3000\n") << QRect(0, 0, 6000, 3000)
        << 640;
    // Names match in small letters too, and a number counts up to the first character that cannot
    // belong to a whole number: 150abc gives 150, 5700.5 gives 5700, and an empty Y gives 0.
    QTest::newRow("odd values") << QByteArray("[entiform]\nx=150abc\nY=\nw= 5700.5\nH=3000\n"
                                              "splitbar=700.5\n")
                                << QRect(150, 0, 5700, 3000) << 700;
}

void FrmMainSettingsTest::storedValuesApplied()
{
    QFETCH(QByteArray, settings);
    QFETCH(QRect, expectedTwips);
    QFETCH(int, splitbar);

    WindowFixture f(settings);
    f.show();
    const QRect frame = f.window()->frameGeometry();
    // The stored places and sizes are multiples of 15 twips, so at 15 twips a pixel nothing is
    // lost: 5700 x 3000 is 380 x 200.
    QCOMPARE(frame,
        QRect(twipsToPixelsX(expectedTwips.x()), twipsToPixelsY(expectedTwips.y()),
            twipsToPixelsX(expectedTwips.width()), twipsToPixelsY(expectedTwips.height())));
    QCOMPARE(f.window()->bands().pic.Top, splitbar);
    f.window()->close();
    QCOMPARE(ini(f, "X"), wholeTwipsX(frame.x()));
    QCOMPARE(ini(f, "Y"), wholeTwipsY(frame.y()));
    QCOMPARE(ini(f, "Splitbar"), splitbar);
}

void FrmMainSettingsTest::maximizedExitKeepsGeometry()
{
    WindowFixture f("[Entiform]\nX=1500\nY=750\nW=6000\nH=3000\nSplitbar=900\nbr=0\n");
    // create, not show: the window has to go straight to maximized, without being shown in its
    // normal size first.
    f.create();
    f.window()->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    QTRY_VERIFY(f.window()->isMaximized());
    // Changing the option proves that the exit did write: br goes from 0 to -1 while the rectangle
    // and the bar keep their stored values.
    f.item(QStringLiteral("mnuOptionItem2"))->trigger();
    f.window()->close();
    QCOMPARE(ini(f, "X"), 1500);
    QCOMPARE(ini(f, "Y"), 750);
    QCOMPARE(ini(f, "W"), 6000);
    QCOMPARE(ini(f, "H"), 3000);
    QCOMPARE(ini(f, "Splitbar"), 900);
    QCOMPARE(ini(f, "br"), -1);
}

void FrmMainSettingsTest::splitterBelowClient_data()
{
    QTest::addColumn<int>("dragPixels"); // 0: no drag

    QTest::newRow("not dragged") << 0;
    QTest::newRow("dragged up") << -30;
}

// Closed maximized with the bar low, opened again in the normal size: the bar lies at the lowest
// place a drag reaches, with the strip and the output box below it; only a drag changes the
// stored place.
void FrmMainSettingsTest::splitterBelowClient()
{
    QFETCH(int, dragPixels);

    // 12000 twips is 800 pixels, far below a window 200 pixels high, so the bar cannot be shown
    // where the file puts it.
    WindowFixture f("[Entiform]\nX=0\nY=0\nW=6000\nH=3000\nSplitbar=12000\n");
    f.show();
    const int clientHeight = wholeTwipsY(f.window()->centralWidget()->height());
    const int lowest = splitterLayoutTop(12000, clientHeight);
    QCOMPARE(f.window()->bands().pic.Top, lowest);
    QVERIFY2(controlsOffView(f).isEmpty(), qPrintable(controlsOffView(f)));
    // Without a drag the stored 12000 must survive the exit, although the bar was shown higher.
    int expected = 12000;
    if (dragPixels != 0) {
        SplitterBar* bar = f.pic();
        const auto send
            = [bar](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
                  QMouseEvent e(type, QPointF(at), QPointF(bar->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
                  QApplication::sendEvent(bar, &e);
              };
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 0));
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, dragPixels));
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(5, dragPixels));
        // The drag counts from the place shown, not from 12000: 30 pixels up is 450 twips at 15
        // twips a pixel, so the bar ends at lowest - 450.
        expected = lowest + wholeTwipsY(dragPixels);
        QCOMPARE(f.window()->bands().pic.Top, expected);
    }
    f.window()->close();
    QCOMPARE(ini(f, "Splitbar"), expected);
}

void FrmMainSettingsTest::optionRoundTrip_data()
{
    // The text after br= in the file; when it is empty, no file is written at all.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("toggles");
    QTest::addColumn<bool>("checkedAtStart");
    QTest::addColumn<int>("written");

    QTest::newRow("absent") << QByteArray() << 0 << false << 0;
    QTest::newRow("absent, toggled") << QByteArray() << 1 << false << -1;
    QTest::newRow("absent, toggled twice") << QByteArray() << 2 << false << 0;
    QTest::newRow("-1") << QByteArray("-1") << 0 << true << -1;
    QTest::newRow("1 is rewritten as -1") << QByteArray("1") << 0 << true << -1;
    QTest::newRow("letters") << QByteArray("yes") << 0 << false << 0;
    QTest::newRow("-1, toggled") << QByteArray("-1") << 1 << true << 0;
}

void FrmMainSettingsTest::optionRoundTrip()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, toggles);
    QFETCH(bool, checkedAtStart);
    QFETCH(int, written);

    WindowFixture f(stored.isEmpty() ? QByteArray() : "[Entiform]\nbr=" + stored + "\n");
    f.show();
    QAction* option = f.item(QStringLiteral("mnuOptionItem2"));
    QCOMPARE(option->isChecked(), checkedAtStart);
    for (int i = 0; i < toggles; ++i)
        option->trigger();
    f.window()->close();
    QCOMPARE(ini(f, "br"), written);

    // The second window has a temporary folder of its own and gets the bytes the first one wrote,
    // so the start is tested on what the exit really produced.
    WindowFixture again(f.iniBytes());
    again.create();
    QCOMPARE(again.item(QStringLiteral("mnuOptionItem2"))->isChecked(), written != 0);
}

void FrmMainSettingsTest::settingsPathFollowsProgramFolder()
{
    QTemporaryDir folder;
    // No fixture and no show here, so the constructor alone must have set IniFile. The folder is
    // declared first and therefore outlives the window.
    frmMain window(frmMain::Options { folder.path(), QString() });
    QCOMPARE(IniFile, settingsFilePath(folder.path()));
}

// A save killed before its rename left its new file: the next start removes it, and only it.
void FrmMainSettingsTest::leftoverSavesRemovedAtStart()
{
    WindowFixture f("[Entiform]\nSplitbar=900\n");
    // Only the first name is a leftover of a save; the second merely resembles one and has to
    // stay.
    const QStringList names { ".setting.ini.entiform-k1LLed", "setting.ini.backup" };
    for (const QString& name : names) {
        QFile file(QDir(f.folder()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Entiform]\nSplitbar=1200\n");
    }
    f.create();
    QVERIFY(!QFile::exists(QDir(f.folder()).filePath(names[0])));
    QVERIFY(QFile::exists(QDir(f.folder()).filePath(names[1])));
    f.show();
    QCOMPARE(f.window()->bands().pic.Top, 900); // read from the file, not from the leftover
}

void FrmMainSettingsTest::terminationSignalClosesWindow()
{
    // This has to come before the raise: by default SIGTERM would end the test process.
    closeWindowsOnTerminationSignals();
    WindowFixture f;
    f.show();
    QVERIFY(std::raise(SIGTERM) == 0);
    QTRY_VERIFY(!f.window()->isVisible());
    // The full set of keys shows that the signal led through the normal exit with its save, not
    // just to a hidden window.
    QCOMPARE(iniKeyOrder(f.iniBytes()), (QStringList { "Splitbar", "br", "X", "Y", "H", "W" }));
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainSettingsTest)
#include "FrmMainSettingsTest.moc"
