// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The menu tree, the Help menu's states and launches, the version box and the exit item.
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "EntiformConfig.h"
#include "modAPI.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

using namespace entiform;

namespace {

// Checks the main window's menus: their texts and visibility, when the Help items become enabled,
// what they launch, and what the version and exit items do. Menus and items are looked up by name
// through WindowFixture and then opened, triggered or called by index. Small files written into
// the program folder play the read-me and the updater, whose presence decides the states and
// launches. While a LaunchRecorder lives, launches end up in its list instead of the shell.
void touch(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
}

// Opens the Help menu as the user does (its states refresh then), and closes it again. True when
// the menu showed.
[[nodiscard]] bool openHelp(const WindowFixture& f)
{
    QMenu* help = f.menu(QStringLiteral("mnuHelp"));
    // popup returns at once, where exec would block until the menu closed, so the wait and the
    // hide below can follow.
    help->popup(QPoint(0, 0));
    const bool shown = QTest::qWaitFor([help] { return help->isVisible(); });
    help->hide();
    return shown;
}

// One recorded launch: a URL with no arguments, or a program with the arguments it was given.
struct Launch {
    QString what;
    QStringList arguments;
};

// Records what the shell would open, and opens nothing.
class LaunchRecorder {
public:
    LaunchRecorder()
    {
        // The callbacks hold their own share of the list rather than a pointer to this object, so
        // the list lives as long as either needs it. Both return true, which reports a successful
        // launch to the caller.
        auto launches = m_launches;
        setShellLauncher({ [launches](const QString& url) {
                              launches->append({ url, {} });
                              return true;
                          },
            [launches](const QString& program, const QStringList& arguments, const QString&) {
                launches->append({ program, arguments });
                return true;
            } });
    }
    // Puts an empty launcher in place, so later launches no longer reach this list.
    ~LaunchRecorder() { setShellLauncher({}); }
    const QList<Launch>& launches() const { return *m_launches; }

private:
    // Initialised before the constructor body runs, so the copy taken there is never null.
    std::shared_ptr<QList<Launch>> m_launches = std::make_shared<QList<Launch>>();
};

} // namespace

class FrmMainMenusTest : public QObject {
    Q_OBJECT

private slots:
    void menuTree();
    void helpStates_data();
    void helpStates();
    void helpItems_data();
    void helpItems();
    void versionBox();
    void exitItem();
};

void FrmMainMenusTest::menuTree()
{
    WindowFixture f;
    f.show();
    QStringList titles;
    // Takes in hidden actions too, so the comparison also proves that no further menu sits on the
    // bar.
    for (QAction* a : f.window()->menuBar()->actions())
        titles.append(a->text());
    QCOMPARE(titles,
        (QStringList { QStringLiteral("ファイル(&F)"), QStringLiteral("オプション(&O)"),
            QStringLiteral("ヘルプ(&H)") }));

    struct Item {
        const char* name;
        const char16_t* caption;
        // The action's own flag, which does not depend on its menu being open.
        bool visible;
    };
    const Item items[] = {
        { "mnuFileItem99", u"終了(&X)", true },
        { "mnuEditItem1", u"全て選択(&A)", true },
        { "mnuOptionItem2", u"改行は<br>に変換(&B)", true },
        { "mnuHelpItem0", u"ReadMeを開く(&R)...", true },
        { "mnuHelpItem1", u"作者のHPへ(&H)", true },
        { "mnuHelpItem2", u"バージョン情報(&V)...", true },
        { "mnuHelpItem98", u"", false },
        { "mnuHelpItem99", u"自動更新(&U)...", false },
        { "mnuPopItem1", u"<a>タグのリンクに変換(&A)", true },
        { "mnuPopItem2", u"<a>タグのメールリンクに変換(&B)", true },
        { "mnuPopItem3", u"JavaScriptのリンクに変換(&C)", false },
        { "mnuPopItem4", u"JavaScriptのメールリンクに変換(&D)", false },
    };
    for (const Item& i : items) {
        QAction* a = f.item(QString::fromLatin1(i.name));
        // Stops at a missing item and names it, before the pointer is used.
        QVERIFY2(a, i.name);
        QCOMPARE(a->text(), QString::fromUtf16(i.caption));
        QCOMPARE(a->isVisible(), i.visible);
        // The letter after & in a caption is a mnemonic and does not count as a shortcut.
        QVERIFY(a->shortcut().isEmpty());
    }
    QVERIFY(f.item(QStringLiteral("mnuHelpItem98"))->isSeparator());
    // This menu exists with its title although the bar's list above does not contain it.
    QCOMPARE(f.menu(QStringLiteral("mnuEdit"))->title(), QStringLiteral("編集(&E)"));
    QCOMPARE(f.menu(QStringLiteral("mnuPop"))->title(), QStringLiteral("pop"));
    QVERIFY(
        !f.window()->menuBar()->actions().contains(f.menu(QStringLiteral("mnuPop"))->menuAction()));
}

void FrmMainMenusTest::helpStates_data()
{
    QTest::addColumn<bool>("readMe");
    QTest::addColumn<bool>("updater");

    QTest::newRow("neither") << false << false;
    QTest::newRow("read-me") << true << false;
    QTest::newRow("updater") << false << true;
    QTest::newRow("both") << true << true;
}

void FrmMainMenusTest::helpStates()
{
    QFETCH(bool, readMe);
    QFETCH(bool, updater);

    WindowFixture f;
    f.show();
    QVERIFY(openHelp(f));
    QAction* item0 = f.item(QStringLiteral("mnuHelpItem0"));
    QAction* item99 = f.item(QStringLiteral("mnuHelpItem99"));
    // The folder has no read-me yet, so the first opening leaves the item disabled.
    QVERIFY(!item0->isEnabled());
    // Files that appear while the program runs count at the next opening.
    if (readMe)
        touch(f.folder() + QStringLiteral("/ReadMe.txt"));
    if (updater)
        touch(f.folder() + QStringLiteral("/Update.exe"));
    // Creating the file alone changes nothing: the state is refreshed when the menu opens.
    QCOMPARE(item0->isEnabled(), false);
    QVERIFY(openHelp(f));
    QCOMPARE(item0->isEnabled(), readMe);
    // A hidden action reads as disabled; its own state shows once it is made visible.
    QVERIFY(!item99->isVisible());
    item99->setVisible(true);
    QCOMPARE(item99->isEnabled(), updater);
    item99->setVisible(false);
    // The home page needs no file, so its item is enabled in all four rows.
    QVERIFY(f.item(QStringLiteral("mnuHelpItem1"))->isEnabled());
}

void FrmMainMenusTest::helpItems_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("filePresent");
    // Empty when nothing may be launched.
    QTest::addColumn<QString>("opened"); // relative to the program folder when not a URL

    QTest::newRow("read-me") << 0 << true << QStringLiteral("/ReadMe.txt");
    QTest::newRow("read-me missing") << 0 << false << QString();
    QTest::newRow("home page") << 1 << false << QString::fromUtf8(ENTIFORM_HOMEPAGE);
    QTest::newRow("updater") << 99 << true << QStringLiteral("/Update.exe");
    QTest::newRow("updater missing") << 99 << false << QString();
    // Both files are present here, so a launch that fails to happen is due to the index and not to
    // a missing file.
    QTest::newRow("unknown index") << 3 << true << QString();
}

void FrmMainMenusTest::helpItems()
{
    QFETCH(int, index);
    QFETCH(bool, filePresent);
    QFETCH(QString, opened);

    // Declared before the window, so it is destroyed after it and covers the window's whole life.
    LaunchRecorder recorder;
    WindowFixture f;
    f.show();
    if (filePresent) {
        touch(f.folder() + QStringLiteral("/ReadMe.txt"));
        touch(f.folder() + QStringLiteral("/Update.exe"));
    }
    // Calls the handler directly, past the enabled and visible states. That reaches the hidden
    // item 99 and index 3, and the rows without files show that the handler itself launches
    // nothing then.
    f.window()->mnuHelpItem_Click(index);
    if (opened.isEmpty()) {
        QVERIFY(recorder.launches().isEmpty());
        return;
    }
    QCOMPARE(recorder.launches().size(), 1);
    const Launch& launch = recorder.launches().first();
    QVERIFY(launch.arguments.isEmpty());
    // A leading slash marks a path in the program folder; the home page is compared as it stands.
    const QString expected = opened.startsWith(u'/') ? f.folder() + opened : opened;
    // The ending is enough, so a path written as a file URL, with a scheme in front, passes too.
    QVERIFY2(launch.what == expected || launch.what.endsWith(expected), qPrintable(launch.what));
}

void FrmMainMenusTest::versionBox()
{
    WindowFixture f;
    f.show();
    auto seen = std::make_shared<QStringList>();
    // Set up before the trigger below, which blocks while the box is open: the timer fires inside
    // the box's own event loop. If no box is up by then, the list stays empty and the comparison
    // fails.
    QTimer::singleShot(0, [seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        *seen << box->windowTitle() << box->text() << QString::number(int(box->icon()))
              << QString::number(box->buttons().size())
              << QString::number(int(box->standardButton(box->buttons().value(0))))
              << QString::number(int(box->windowModality()));
        // Closes the box, which lets the trigger return.
        box->accept();
    });
    f.item(QStringLiteral("mnuHelpItem2"))->trigger();
    // Title, text, icon, number of buttons, kind of the first button and modality, in the order
    // they were recorded; the enums are turned into numbers so that one list holds them all.
    QCOMPARE(*seen,
        (QStringList { QStringLiteral("Entiform"),
            QStringLiteral("Entiform Ver1.0.1\t作者 ミルテア"),
            QString::number(int(QMessageBox::NoIcon)), QStringLiteral("1"),
            QString::number(int(QMessageBox::Ok)), QString::number(int(Qt::ApplicationModal)) }));
}

void FrmMainMenusTest::exitItem()
{
    WindowFixture f;
    f.show();
    f.item(QStringLiteral("mnuFileItem99"))->trigger();
    QVERIFY(!f.window()->isVisible());
    // Leaving through the menu also has to store the settings, with Splitbar as the first key.
    // With no keys at all, value(0) gives an empty string and the check fails cleanly.
    QCOMPARE(iniKeyOrder(f.iniBytes()).value(0), QStringLiteral("Splitbar"));
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainMenusTest)
#include "FrmMainMenusTest.moc"
