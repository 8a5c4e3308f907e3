// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The command strip from its keys, buttons and popup; copy, clear and the output box's keys.
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "PreviewHost.h"
#include "SplitterBar.h"
#include "TextBox.h"
#include "TransientNotice.h"
#include "usrTextW.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace entiform;
using namespace Qt::StringLiterals;

namespace {

// Drives the main window with synthesized keys and clicks, then reads what they left in the output
// box, the input box, the clipboard or the current folder. Each test builds and shows its own
// window, so no text carries over from one case to the next. Table-driven tests take their rows
// from the slot of the same name ending in _data. The clipboard and the current folder belong to
// more than one window, so tests seed the first with a known text before a copy and put the second
// back after an export.
const QString kSentinel = QStringLiteral("clipboard before");

QString clipboard() { return QGuiApplication::clipboard()->text(); }
void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// F6, and the text of the message box it shows (closed at once), or empty when none shows.
QString f6MessageText(const WindowFixture& f)
{
    // Shared with the timer's lambda, so the string is still alive if the timer fires only after
    // this function has returned.
    auto shown = std::make_shared<QString>();
    // Queued before the key is sent, because a modal message box keeps keyClick from returning
    // until it is closed. The zero timer fires inside the box's own event loop, reads the text and
    // accepts the box. The cast gives null for no modal widget or for one of another kind, and the
    // text then stays empty.
    QTimer::singleShot(0, [shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *shown = box->text();
            box->accept();
        }
    });
    f.keyClick(Qt::Key_F6);
    return *shown;
}

} // namespace

// Qt Test calls each private slot as a test, and a slot with a _data partner once per row of its
// table. A new test must be declared here for moc to find it, and the generated .moc file is
// included at the end because the class lives in a .cpp file.
class FrmMainCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void functionKeys_data();
    void functionKeys();
    void actsOnReleaseOnly();
    void autoRepeatIgnored();
    void releaseNeedsItsPress_data();
    void releaseNeedsItsPress();
    void popupOnRightRelease_data();
    void popupOnRightRelease();
    void popupItems_data();
    void popupItems();
    void lineBreakOption_data();
    void lineBreakOption();
    void copy_data();
    void copy();
    void clear();
    void outputBoxKeys_data();
    void outputBoxKeys();
    void dispatchByCaption();
    void hiddenSelectAll();
    void pngExport();
    void pngExportFailure();
    void pngExportIsShown_data();
    void pngExportIsShown();
    void pngExportTooLarge_data();
    void pngExportTooLarge();
};

// The input is aあ in each row: a is 97 or hexadecimal 61, あ is 12354 or hexadecimal 3042, so F1
// gives decimal references and F2 hexadecimal ones. The modifier rows expect the same text as the
// bare key. Rows expecting "before" say that the key leaves the output alone, while F5 empties it.
void FrmMainCommandsTest::functionKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected"); // text of the output box afterwards

    const QString before = QStringLiteral("before");
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << QStringLiteral("&#97;&#12354;");
    QTest::newRow("F2") << int(Qt::Key_F2) << 0 << QStringLiteral("&#x61;&#x3042;");
    QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << int(Qt::ControlModifier)
                             << QStringLiteral("&#97;&#12354;");
    QTest::newRow("Shift+F2") << int(Qt::Key_F2) << int(Qt::ShiftModifier)
                              << QStringLiteral("&#x61;&#x3042;");
    QTest::newRow("Alt+F1") << int(Qt::Key_F1) << int(Qt::AltModifier)
                            << QStringLiteral("&#97;&#12354;");
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << QString();
    // Qt numbers the function keys consecutively, so f = 7 gives Key_F1 + 6, which is Key_F7.
    for (int f = 7; f <= 12; ++f)
        QTest::newRow(qPrintable(QStringLiteral("F%1").arg(f)))
            << int(Qt::Key_F1) + f - 1 << 0 << before;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << before;
}

void FrmMainCommandsTest::functionKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);

    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("aあ"));
    f.txt()->setText(QStringLiteral("before"));
    f.keyClick(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.txt()->Text(), expected);
    // The output box has to be the control on view afterwards, not the preview, also for keys that
    // do nothing.
    QVERIFY(!f.txt()->isHidden());
    QVERIFY(f.wb()->isHidden());
}

// Splits a click into its two halves: after the press of F1 the output is still empty, and only
// the release turns a into &#97;.
void FrmMainCommandsTest::actsOnReleaseOnly()
{
    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("a"));
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyPress(target, Qt::Key_F1);
    QCOMPARE(f.txt()->Text(), QString());
    QTest::keyRelease(target, Qt::Key_F1);
    QCOMPARE(f.txt()->Text(), QStringLiteral("&#97;"));
    // Sent to the window itself (no child in between), the key acts once as well.
    f.txtW()->setText(QStringLiteral("b"));
    QTest::keyPress(f.window(), Qt::Key_F2);
    QTest::keyRelease(f.window(), Qt::Key_F2);
    QCOMPARE(f.txt()->Text(), QStringLiteral("&#x62;"));
}

void FrmMainCommandsTest::autoRepeatIgnored()
{
    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("a"));
    // The last argument marks the release as auto-repeat, as a held key produces it. The QTest key
    // helpers have no such parameter, so the event is built by hand and sent straight to the
    // focused widget.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    QCOMPARE(f.txt()->Text(), QString());
}

// Each row spells a sequence of events in letters, and acts tells whether exactly one release in
// it runs the command or none does. In "prr" the single press pays for one run, not two; in "pRRr"
// the repeats neither run the command nor use up the press, so the last release still acts.
void FrmMainCommandsTest::releaseNeedsItsPress_data()
{
    QTest::addColumn<QString>("steps"); // p: press here, r: release here, o: press elsewhere,
                                        // d: the window loses activation, R: repeated release
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("acts");

    // These three keys leave different marks: F1 fills the output box, F5 empties both boxes and
    // F6 writes a file. The rule is thereby checked for each sort of effect.
    for (const int key : { int(Qt::Key_F1), int(Qt::Key_F5), int(Qt::Key_F6) }) {
        const QString name = QKeySequence(key).toString();
        QTest::newRow(qPrintable(name + u" pressed and released"_s)) << u"pr"_s << key << true;
        // An input method took the press for itself and passed the release on.
        QTest::newRow(qPrintable(name + u" released only"_s)) << u"r"_s << key << false;
    }
    QTest::newRow("pressed in another window") << u"or"_s << int(Qt::Key_F1) << false;
    QTest::newRow("pressed before the window lost activation")
        << u"pdr"_s << int(Qt::Key_F1) << false;
    QTest::newRow("one press, two releases") << u"prr"_s << int(Qt::Key_F2) << true;
    QTest::newRow("held: repeats, then the release") << u"pRRr"_s << int(Qt::Key_F1) << true;
}

void FrmMainCommandsTest::releaseNeedsItsPress()
{
    QFETCH(QString, steps);
    QFETCH(int, key);
    QFETCH(bool, acts);

    WindowFixture f;
    f.show();
    f.txtW()->setText(u"a"_s);
    f.txt()->setText(u"before"_s);
    // F6 writes its picture into the current folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.folder()));
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    // Takes the press in step o, so the window under test gets a release whose press went
    // elsewhere.
    QWidget other;
    other.setObjectName(u"otherWindow"_s);
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    const auto qtKey = Qt::Key(key);
    int runs = 0; // what each key leaves behind
    // A snapshot of the three places where the tested keys leave a mark, with the picture's
    // existence as "1" or "0". One comparison then serves all keys, whichever place they change.
    const auto effects = [&] {
        return QStringList { f.txt()->Text(), f.txtW()->Text(),
            QString::number(QFile::exists(u"address.png"_s)) };
    };
    const QStringList before = effects();
    for (const QChar step : steps) {
        switch (step.unicode()) {
        case u'p':
            QTest::keyPress(target, qtKey);
            break;
        case u'r':
            QTest::keyRelease(target, qtKey);
            if (effects() != before)
                ++runs;
            // Back to the starting state, so that the next release is measured by itself. Without
            // this, the text left by the first release in "prr" would make the second one look
            // like another run.
            f.txt()->setText(u"before"_s);
            f.txtW()->setText(u"a"_s);
            QFile::remove(u"address.png"_s);
            break;
        case u'R': {
            // One R stands for a repeat pair, a release and a press both flagged as auto-repeat.
            // The release must change nothing, and the press that follows must leave the key able
            // to act on its real release.
            QKeyEvent repeat(QEvent::KeyRelease, qtKey, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(target, &repeat);
            QCOMPARE(effects(), before);
            QKeyEvent again(QEvent::KeyPress, qtKey, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(target, &again);
            break;
        }
        case u'o':
            QTest::keyPress(&other, qtKey);
            break;
        case u'd': {
            // Sent directly, so the case does not depend on a window manager really moving the
            // activation.
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(f.window(), &deactivate);
            break;
        }
        default:
            QFAIL("unknown step");
        }
    }
    QCOMPARE(runs, acts ? 1 : 0);
}

// Only the first two buttons carry the popup: i < 2 expects it for cmd(0) and cmd(1) and not for
// cmd(2) to cmd(4). The other mouse buttons must not open it even there.
void FrmMainCommandsTest::popupOnRightRelease_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("mouseButton");
    QTest::addColumn<bool>("opens");

    for (int i = 0; i < 5; ++i) {
        QTest::newRow(qPrintable(QStringLiteral("right on cmd(%1)").arg(i)))
            << i << int(Qt::RightButton) << (i < 2);
    }
    QTest::newRow("left on cmd(0)") << 0 << int(Qt::LeftButton) << false;
    QTest::newRow("middle on cmd(0)") << 0 << int(Qt::MiddleButton) << false;
    QTest::newRow("middle on cmd(1)") << 1 << int(Qt::MiddleButton) << false;
}

void FrmMainCommandsTest::popupOnRightRelease()
{
    QFETCH(int, button);
    QFETCH(int, mouseButton);
    QFETCH(bool, opens);

    WindowFixture f;
    f.show();
    QMenu* pop = f.menu(QStringLiteral("mnuPop"));
    QVERIFY(pop);
    // A marker to show whether the window wrote the property. Opening the popup from cmd(1) must
    // turn it into "1"; a click that opens nothing must leave "unset" in place.
    pop->setProperty("Tag", QStringLiteral("unset"));
    const QPoint at = f.cmd(button)->rect().center();
    QTest::mousePress(f.cmd(button), Qt::MouseButton(mouseButton), {}, at);
    QVERIFY(!pop->isVisible()); // the press alone opens nothing
    QTest::mouseRelease(f.cmd(button), Qt::MouseButton(mouseButton), {}, at);
    QCOMPARE(pop->isVisible(), opens);
    QCOMPARE(
        pop->property("Tag").toString(), opens ? QString::number(button) : QStringLiteral("unset"));
    if (opens) {
        QCOMPARE(f.txt()->Text(), QString()); // the right click runs no command
        pop->hide();
    }
}

// Item 1 makes a plain link and item 2 a mail link, while the button that opened the popup decides
// between decimal and hexadecimal. The mail rows carry "mailto:" in encoded form as well: m is 109
// or 6D, the colon 58 or 3A, followed by the encoded input a.
void FrmMainCommandsTest::popupItems_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("expected");

    QTest::newRow("link, 10") << 0 << 1 << QStringLiteral("<a href=\"&#97;\">&#97;</a>");
    QTest::newRow("link, 16") << 1 << 1 << QStringLiteral("<a href=\"&#x61;\">&#x61;</a>");
    QTest::newRow("mail, 10") << 0 << 2
                              << QStringLiteral("<a href=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;"
                                                "&#97;\">&#97;</a>");
    QTest::newRow("mail, 16") << 1 << 2
                              << QStringLiteral("<a href=\"&#x6D;&#x61;&#x69;&#x6C;&#x74;&#x6F;"
                                                "&#x3A;&#x61;\">&#x61;</a>");
}

void FrmMainCommandsTest::popupItems()
{
    QFETCH(int, button);
    QFETCH(int, item);
    QFETCH(QString, expected);

    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("a"));
    QTest::mouseClick(f.cmd(button), Qt::RightButton);
    QMenu* pop = f.menu(QStringLiteral("mnuPop"));
    QVERIFY(pop->isVisible());
    QAction* action = f.item(QStringLiteral("mnuPopItem%1").arg(item));
    QVERIFY(action && action->isVisible());
    // Clicks the spot where the menu draws the item, so the item has to be visible for its
    // rectangle to mean anything.
    QTest::mouseClick(pop, Qt::LeftButton, {}, pop->actionGeometry(action).center());
    QTRY_VERIFY(!pop->isVisible());
    QCOMPARE(f.txt()->Text(), expected);
    QVERIFY(!f.txt()->isHidden());
    QVERIFY(f.wb()->isHidden());
}

// With the option on, a literal <br> goes in front of the line break. Neither the tag nor the CR
// LF pair is turned into references, so the encoded text keeps its lines: a, CR LF, b becomes
// &#97;<br>, CR LF, &#98;.
void FrmMainCommandsTest::lineBreakOption_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("off, F1") << false << int(Qt::Key_F1) << QStringLiteral("&#97;\r\n&#98;");
    QTest::newRow("on, F1") << true << int(Qt::Key_F1) << QStringLiteral("&#97;<br>\r\n&#98;");
    QTest::newRow("on, F2") << true << int(Qt::Key_F2) << QStringLiteral("&#x61;<br>\r\n&#x62;");
}

void FrmMainCommandsTest::lineBreakOption()
{
    QFETCH(bool, checked);
    QFETCH(int, key);
    QFETCH(QString, expected);

    WindowFixture f;
    f.show();
    QAction* option = f.item(QStringLiteral("mnuOptionItem2"));
    QVERIFY(option->isCheckable());
    QVERIFY(!option->isChecked());
    // trigger() behaves like a user's choice: it flips the check mark and emits triggered.
    // setChecked() would not emit that signal.
    if (checked)
        option->trigger();
    QCOMPARE(option->isChecked(), checked);
    f.txtW()->setText(QStringLiteral("a\r\nb"));
    f.keyClick(Qt::Key(key));
    QCOMPARE(f.txt()->Text(), expected);
}

// Rows that expect the sentinel say that copying an empty output leaves the clipboard as it was
// instead of emptying it. The emoji takes two UTF-16 units in a QString but must come out as the
// single reference 128512 (U+1F600), not as two surrogates.
void FrmMainCommandsTest::copy_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("encodeFirst");
    QTest::addColumn<QString>("expected");

    QTest::newRow("right after start") << QString() << false << kSentinel;
    QTest::newRow("after F1") << QStringLiteral("aあ😀") << true
                              << QStringLiteral("&#97;&#12354;&#128512;");
    QTest::newRow("after F1 of empty input") << QString() << true << kSentinel;
}

void FrmMainCommandsTest::copy()
{
    QFETCH(QString, input);
    QFETCH(bool, encodeFirst);
    QFETCH(QString, expected);

    WindowFixture f;
    f.show();
    setClipboard(kSentinel);
    f.txtW()->setText(input);
    if (encodeFirst)
        f.keyClick(Qt::Key_F1);
    QTest::mouseClick(f.cmd(3), Qt::LeftButton);
    QCOMPARE(clipboard(), expected);
}

void FrmMainCommandsTest::clear()
{
    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("a"));
    f.keyClick(Qt::Key_F1);
    // The focus is moved away from the input box first, so that the last check proves that
    // clearing brings it back.
    f.txt()->setFocus();
    QTest::mouseClick(f.cmd(4), Qt::LeftButton);
    QCOMPARE(f.txt()->Text(), QString());
    QCOMPARE(f.txtW()->Text(), QString());
    QVERIFY(!f.txt()->isHidden());
    QVERIFY(f.wb()->isHidden());
    // The input box may hold the focus through an inner edit widget, so a descendant counts as
    // well as the box itself.
    QVERIFY(f.txtW()->isAncestorOf(QApplication::focusWidget())
        || QApplication::focusWidget() == f.txtW());
}

// The box starts with &#97;&#98;, ten characters. Ctrl+A selects all ten and copies nothing.
// Ctrl+X empties the whole box even with nothing selected, but writes to the clipboard only what
// was selected. Adding Shift to Ctrl+X, or using Alt instead of Ctrl for A, does nothing.
void FrmMainCommandsTest::outputBoxKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("selectFirst");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<qsizetype>("selLength");

    const QString out = QStringLiteral("&#97;&#98;");
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << false << kSentinel
                            << out << out.size();
    QTest::newRow("Ctrl+X, all selected")
        << int(Qt::Key_X) << int(Qt::ControlModifier) << true << out << QString() << qsizetype(0);
    QTest::newRow("Ctrl+X, nothing selected") << int(Qt::Key_X) << int(Qt::ControlModifier) << false
                                              << kSentinel << QString() << qsizetype(0);
    QTest::newRow("Ctrl+Shift+X") << int(Qt::Key_X) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << false << kSentinel << out << qsizetype(0);
    QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier) << false << kSentinel << out
                           << qsizetype(0);
}

void FrmMainCommandsTest::outputBoxKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, selectFirst);
    QFETCH(QString, copied);
    QFETCH(QString, textAfter);
    QFETCH(qsizetype, selLength);

    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("ab"));
    f.keyClick(Qt::Key_F1);
    setClipboard(kSentinel);
    f.txt()->setFocus();
    if (selectFirst)
        f.txt()->selectAll();
    QTest::keyClick(f.txt(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clipboard(), copied);
    QCOMPARE(f.txt()->Text(), textAfter);
    QCOMPARE(f.txt()->SelLength(), selLength);
}

// The command is chosen by the button's caption, not by its index. Once cmd(0) reads クリア, F1
// clears both boxes. A caption that matches no command does nothing, and one trailing space is
// enough to miss: the output then stays empty although the input holds a. Changing a caption
// therefore changes what its key does.
void FrmMainCommandsTest::dispatchByCaption()
{
    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("a"));
    f.txt()->setText(QStringLiteral("old"));
    f.cmd(0)->setText(QStringLiteral("クリア"));
    f.keyClick(Qt::Key_F1);
    QCOMPARE(f.txt()->Text(), QString());
    QCOMPARE(f.txtW()->Text(), QString());
    f.txtW()->setText(QStringLiteral("a"));
    f.cmd(0)->setText(QStringLiteral("10進変換 "));
    f.keyClick(Qt::Key_F1);
    QCOMPARE(f.txt()->Text(), QString());
}

// The edit menu is kept out of the menu bar, yet its item still works when triggered and acts on
// the input box: abc gives a selection of three characters.
void FrmMainCommandsTest::hiddenSelectAll()
{
    WindowFixture f;
    f.show();
    QMenu* edit = f.menu(QStringLiteral("mnuEdit"));
    QVERIFY(edit);
    QVERIFY(!f.window()->menuBar()->actions().contains(edit->menuAction()));
    f.txtW()->setText(QStringLiteral("abc"));
    f.item(QStringLiteral("mnuEditItem1"))->trigger();
    QCOMPARE(f.txtW()->SelLength(), 3);
}

void FrmMainCommandsTest::pngExport()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    WindowFixture f;
    f.show();
    QVERIFY(f.cmd(5)->isHidden());
    const QStringList lines { QStringLiteral("info@example.jp"), QStringLiteral("山田 太郎"),
        QStringLiteral("x") };
    f.txtW()->setText(lines.join(QStringLiteral("\r\n")));
    f.keyClick(Qt::Key_F6);
    // Put back before the picture is examined, because a failed QVERIFY leaves the slot at once
    // and would skip a later restore. The picture is then read through the temporary folder's own
    // path.
    QDir::setCurrent(previous);
    const QImage png(dir.filePath(QStringLiteral("address.png")));
    QVERIFY(!png.isNull());

    // Drawn in the window's font at 10 points, bold: one row per line, as wide as the widest.
    QFont font = QApplication::font(f.window());
    font.setPointSize(10);
    font.setBold(true);
    // Metrics measured against an image use the image's resolution instead of the screen's. A size
    // in points converts to pixels by that resolution, so the exact comparisons of width and
    // height depend on it.
    const QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetrics metrics(font, &probe);
    int widest = 0;
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // The sizes are exact, with no margin: three lines of text give three line spacings, and the
    // width is the advance of the widest line.
    QCOMPARE(png.height(), 3 * metrics.lineSpacing());
    QCOMPARE(png.width(), widest);
    // Glyph coverage is the alpha, in the text colour: cores opaque, edges partly transparent, so
    // that over a dark page no pixel is lighter than the text.
    const QRgb text = f.window()->palette().color(QPalette::ButtonText).rgb() & RGB_MASK;
    int opaque = 0;
    int edges = 0;
    int lighter = 0;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const QRgb pixel = png.pixel(x, y);
            opaque += qAlpha(pixel) == 255 ? 1 : 0;
            edges += qAlpha(pixel) > 0 && qAlpha(pixel) < 255 ? 1 : 0;
            // Over black, a pixel shows its grey weighted by its alpha: grey 100 at alpha 128
            // gives 100 * 128 / 255 = 50. A pixel paler than the text colour would exceed the
            // text's own grey; the extra 1 in the comparison allows for rounding.
            const int overBlack = qGray(pixel) * qAlpha(pixel) / 255;
            lighter += overBlack > qGray(text) + 1 ? 1 : 0;
        }
    }
    QVERIFY(opaque > 0); // the glyphs
    QVERIFY(edges > 0);
    QCOMPARE(lighter, 0);
    // The last line is a single x, much narrower than the widest line, so no glyph reaches the
    // lower right corner.
    QCOMPARE(qAlpha(png.pixel(png.width() - 1, png.height() - 1)), 0); // the background
}

// One row makes the picture too tall and the other too wide for the limit of 32767 that the
// message names. At 7 pixels a line, 5000 lines already need 35000; at 2 pixels a letter, 20000
// letters need 40000.
void FrmMainCommandsTest::pngExportTooLarge_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("lineLength");

    QTest::newRow("too many lines") << 5000 << 10;
    QTest::newRow("too long a line") << 1 << 20000;
}

// A picture that cannot hold the whole text is not written: the failure is shown with the limit,
// and an earlier picture stays.
void FrmMainCommandsTest::pngExportTooLarge()
{
    QFETCH(int, lines);
    QFETCH(int, lineLength);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("address.png"));
    {
        QImage earlier(4, 4, QImage::Format_ARGB32);
        earlier.fill(Qt::red);
        QVERIFY(earlier.save(file));
    }
    QFile earlierFile(file);
    QVERIFY(earlierFile.open(QIODevice::ReadOnly));
    // The raw bytes are kept rather than the decoded image, so the later comparison notices any
    // rewriting of the file, even one that gives the same pixels.
    const QByteArray earlierBytes = earlierFile.readAll();
    earlierFile.close();

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    WindowFixture f;
    f.show();
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text.append(QString(lineLength, QLatin1Char('W')));
    f.txtW()->setText(text.join(QStringLiteral("\r\n")));
    const QString shown = f6MessageText(f);
    // Restored as soon as the message is in hand, so a failing check below cannot leave later
    // tests in this folder.
    QDir::setCurrent(previous);
    QVERIFY2(shown.contains(QStringLiteral("収まらない")), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("32767")));
    QVERIFY(earlierFile.open(QIODevice::ReadOnly));
    QCOMPARE(earlierFile.readAll(), earlierBytes);
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("address.png") });
}

void FrmMainCommandsTest::pngExportFailure()
{
    // A current folder that no longer exists refuses the file.
    auto* dir = new QTemporaryDir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    delete dir;
    WindowFixture f;
    f.show();
    f.txtW()->setText(QStringLiteral("a"));
    const QString shown = f6MessageText(f);
    QDir::setCurrent(previous);
    QVERIFY(shown.contains(QStringLiteral("address.png")));
    QVERIFY(shown.contains(QStringLiteral("保存できませんでした")));
}

// The 8-letter folder must be shown in full, while the 200-letter one has to be shortened in the
// smallest window. 200 is still below the usual 255-byte limit for one name, so mkdir accepts it.
void FrmMainCommandsTest::pngExportIsShown_data()
{
    QTest::addColumn<int>("folderLength"); // of the current folder's own name
    QTest::addColumn<bool>("least"); // the window at its least size

    QTest::newRow("short folder") << 8 << false;
    QTest::newRow("long folder, least window") << 200 << true;
}

// A written picture is shown with its folder over the lower edge of the output area, inside the
// window and elided to fit, for a while; the bands stay where they are, the next command takes
// it away, and a failure shows only its message box.
void FrmMainCommandsTest::pngExportIsShown()
{
    QFETCH(int, folderLength);
    QFETCH(bool, least);

    QTemporaryDir dir;
    const QString name(folderLength, u'd');
    QVERIFY(QDir(dir.path()).mkdir(name));
    const QString folder = QDir(dir.path()).filePath(name);
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder));
    // Runs on each way out, including the early return of a failed check. Being declared after
    // dir, it is destroyed earlier, so the process has left the folder before the folder is
    // removed.
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    WindowFixture f;
    f.show();
    if (least) {
        f.window()->resize(f.window()->minimumSizeHint());
        // The resize may take effect only after further events, so the test waits for the real
        // size. The positions recorded further down would otherwise belong to a layout still in
        // motion.
        QTRY_COMPARE(
            f.window()->centralWidget()->size(), f.window()->centralWidget()->minimumSize());
    }
    auto* notice = f.window()->findChild<TransientNotice*>();
    QVERIFY(notice);
    QVERIFY(notice->isHidden());
    f.txtW()->setText(u"info@example.jp"_s);
    // Recorded before the export; the same four rectangles afterwards prove that the notice floats
    // over the controls and takes no room from them.
    const QList<QRect> places { f.txtW()->geometry(), f.pic()->geometry(), f.pic2()->geometry(),
        f.txt()->geometry() };

    f.keyClick(Qt::Key_F6);
    QVERIFY(QFile::exists(u"address.png"_s));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->message(),
        u"address.png を保存しました（%1）"_s.arg(QDir::toNativeSeparators(folder)));
    // Over the output area's lower edge, inside the window, above the controls it lies over.
    const QRect area = f.txt()->geometry();
    QVERIFY(area.contains(notice->geometry()));
    QCOMPARE(notice->geometry().bottom(), area.bottom());
    QVERIFY(notice->height() >= notice->fontMetrics().height());
    // Qt paints sibling widgets in the order of the parent's child list, and raise() moves a
    // widget to its end. A higher index than the output box and the preview therefore means that
    // the notice is drawn above both.
    const QObjectList stack = f.window()->centralWidget()->children();
    QVERIFY(stack.indexOf(notice) > stack.indexOf(f.txt()));
    QVERIFY(stack.indexOf(notice) > stack.indexOf(f.wb()));
    const QString shown = notice->text();
    QVERIFY(notice->fontMetrics().horizontalAdvance(shown) <= notice->contentsRect().width());
    // message() keeps the whole sentence, while text() is what is displayed. U+2026 is the
    // ellipsis, expected for the 200-letter folder and not for the 8-letter one.
    QCOMPARE(shown.contains(QChar(0x2026)), folderLength > 100);
    // Shortening must cost only the folder part: the file name and the words saying that it was
    // saved stay readable in both rows.
    QVERIFY(shown.startsWith(u"address.png を保存しました"_s));
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    // The notice covers part of the output box, so clicks have to pass through to what lies
    // beneath.
    QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE((QList<QRect> { f.txtW()->geometry(), f.pic()->geometry(), f.pic2()->geometry(),
                 f.txt()->geometry() }),
        places);

    // The next command takes it away; left alone, it goes after its time.
    f.keyClick(Qt::Key_F1);
    QVERIFY(notice->isHidden());
    // A short show time makes the notice expire soon, well within the five seconds for which
    // QTRY_VERIFY keeps trying by default.
    notice->setShowTime(20);
    f.keyClick(Qt::Key_F6);
    QVERIFY(notice->isVisible());
    QTRY_VERIFY(notice->isHidden());

    // A picture that is not written shows its message box only.
    QVERIFY(QDir(folder).removeRecursively());
    f.keyClick(Qt::Key_F1);
    QVERIFY(f6MessageText(f).contains(u"保存できませんでした"_s));
    QVERIFY(notice->isHidden());
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainCommandsTest)
#include "FrmMainCommandsTest.moc"
