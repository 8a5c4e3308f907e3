// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// What assistive technologies and keyboard users reach of the window: names and roles, the
// focus chain, the link popup from the keyboard, the splitter bar from the keyboard, and what
// the window tells screen readers after a command.
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "PreviewHost.h"
#include "SplitterBar.h"
#include "StatusAnnouncer.h"
#include "TextBox.h"
#include "TwipsGeometry.h"
#include "usrTextW.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <climits>

using namespace entiform;
using namespace Qt::StringLiterals;

class FrmMainAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void buttonsKeepTheirCaptions();
    void outputBoxIsReadOnlyText();
    void inputBoxIsNamed();
    void focusChain_data();
    void focusChain();
    void commandsAreAnnounced_data();
    void commandsAreAnnounced();
    void popupFromTheKeyboard_data();
    void popupFromTheKeyboard();
    void popupItemFromTheKeyboard();
    void focusIsVisibleOnButtons();
    void splitterIsANamedSeparator();
    void splitterMovesFromTheKeyboard();
};

void FrmMainAccessibilityTest::buttonsKeepTheirCaptions()
{
    WindowFixture f;
    f.show();
    const QStringList captions { u"10進変換"_s, u"16進変換"_s, u"文字変換"_s, u"コピー"_s,
        u"クリア"_s };
    for (int i = 0; i < captions.size(); ++i) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.cmd(i));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), captions.at(i));
    }
}

void FrmMainAccessibilityTest::outputBoxIsReadOnlyText()
{
    WindowFixture f;
    f.show();
    f.txtW()->setText(u"a"_s);
    f.keyClick(Qt::Key_F1);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.txt());
    QVERIFY(iface && iface->textInterface());
    QVERIFY(iface->state().readOnly);
    QCOMPARE(iface->textInterface()->text(0, -1), u"&#97;"_s);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
}

void FrmMainAccessibilityTest::inputBoxIsNamed()
{
    WindowFixture f;
    f.show();
    const auto named = [&] {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.txtW()->focusProxy());
        return iface && iface->role() == QAccessible::EditableText
            && iface->text(QAccessible::Name) == u"入力"_s;
    };
    QVERIFY(named());
    // A new edit window, made when a property needs one, keeps the name.
    f.txtW()->setScrollBars(f.txtW()->ScrollBars());
    QVERIFY(named());
}

void FrmMainAccessibilityTest::focusChain_data()
{
    QTest::addColumn<QString>("before"); // what happens first: nothing, a new edit window, F3
    QTest::newRow("as started") << u""_s;
    QTest::newRow("edit window made anew") << u"recreated"_s;
    QTest::newRow("preview shown") << u"preview"_s;
}

// Tab types a tab in the input box; Ctrl+Tab and Ctrl+Shift+Tab move on and back from every
// control, around the whole ring, as Tab and Shift+Tab do.
void FrmMainAccessibilityTest::focusChain()
{
    QFETCH(QString, before);
    WindowFixture f;
    f.show();
    QWidget* lower = f.txt();
    if (before == u"recreated") {
        f.txtW()->setScrollBars(f.txtW()->ScrollBars());
    } else if (before == u"preview") {
        f.keyClick(Qt::Key_F3);
        QTRY_VERIFY_WITH_TIMEOUT(f.wb()->hasDocument(), 30000);
        lower = f.wb();
    }
    QWidget* input = f.txtW()->focusProxy();
    f.txtW()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), input);
    // The control that has the focus: a widget, or the one whose inside has it.
    QList<QWidget*> ring { input, f.pic() };
    for (int i = 0; i < 5; ++i)
        ring << f.cmd(i);
    ring << lower;
    const auto focusAt = [&ring] {
        const QWidget* focus = QApplication::focusWidget();
        for (QWidget* control : ring)
            if (focus == control || control->isAncestorOf(focus))
                return control;
        return static_cast<QWidget*>(nullptr);
    };
    const auto focusName = [] {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() + u' ' + QString::fromLatin1(w->metaObject()->className())
                 : u"none"_s;
    };
    f.keyClick(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), input);
    QCOMPARE(f.txtW()->Text(), u"\t"_s);

    // Forwards twice round, then backwards twice round (X sends Backtab for Shift+Tab, a test
    // may send Tab with Shift): each step reaches the next control, each control once a round.
    const qsizetype n = ring.size();
    for (qsizetype step = 1; step <= 2 * n; ++step) {
        f.keyClick(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY2(focusAt() == ring.at(step % n),
            qPrintable(u"forwards %1: %2"_s.arg(step).arg(focusName())));
    }
    for (qsizetype step = 1; step <= 2 * n; ++step) {
        f.keyClick(
            step % 2 ? Qt::Key_Backtab : Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(focusAt() == ring.at((2 * n - step) % n),
            qPrintable(u"backwards %1: %2"_s.arg(step).arg(focusName())));
    }
    // Plain Tab and Shift+Tab still go the same way between the other controls.
    f.keyClick(Qt::Key_Tab, Qt::ControlModifier);
    f.keyClick(Qt::Key_Tab);
    QCOMPARE(focusAt(), f.cmd(0));
    f.keyClick(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusAt(), f.pic());
    // Only the first Tab typed.
    QCOMPARE(f.txtW()->Text(), u"\t"_s);
}

void FrmMainAccessibilityTest::commandsAreAnnounced_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QList<int>>("keys"); // function keys, or 0 for the popup's first item
    QTest::addColumn<QString>("heard"); // %1: the current folder

    QTest::newRow("F1") << u"ab"_s << QList<int> { Qt::Key_F1 } << u"変換結果 10 文字"_s;
    QTest::newRow("F2") << u"ab"_s << QList<int> { Qt::Key_F2 } << u"変換結果 12 文字"_s;
    QTest::newRow("popup link") << u"ab"_s << QList<int> { 0 } << u"変換結果 35 文字"_s;
    QTest::newRow("F3") << u"ab"_s << QList<int> { Qt::Key_F3 } << u"プレビューを表示しました"_s;
    QTest::newRow("F4 from the output box")
        << u"ab"_s << QList<int> { Qt::Key_F1, Qt::Key_F4 } << u"コピーしました 10 文字"_s;
    QTest::newRow("F4 from the preview")
        << u"<b>&#97;</b>"_s << QList<int> { Qt::Key_F3, Qt::Key_F4 }
        << u"コピーしました 8 文字"_s; // <b>a</b>
    QTest::newRow("F4 with nothing")
        << u"ab"_s << QList<int> { Qt::Key_F4 } << u"コピーする文字がありません"_s;
    QTest::newRow("F4 from an empty preview")
        << u""_s << QList<int> { Qt::Key_F3, Qt::Key_F4 } << u"コピーする文字がありません"_s;
    QTest::newRow("F5") << u"ab"_s << QList<int> { Qt::Key_F5 }
                        << u"入力と変換結果をクリアしました"_s;
    QTest::newRow("F6") << u"ab"_s << QList<int> { Qt::Key_F6 }
                        << u"address.png を保存しました（%1）"_s;
}

void FrmMainAccessibilityTest::commandsAreAnnounced()
{
    QFETCH(QString, input);
    QFETCH(QList<int>, keys);
    QFETCH(QString, heard);

    // F6 writes into the current folder.
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    heard = heard.arg(QDir::toNativeSeparators(QDir::currentPath()));

    WindowFixture f;
    f.show();
    auto* announcer = f.window()->findChild<StatusAnnouncer*>();
    QVERIFY(announcer);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(announcer);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QVERIFY(announcer->isHidden()); // nothing to say at start
    f.txtW()->setText(input);
    QWidget* focus = QApplication::focusWidget();
    for (const int key : keys) {
        if (key == 0) {
            f.cmd(0)->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), f.cmd(0));
            focus = f.cmd(0);
            QTest::keyClick(f.cmd(0), Qt::Key_Menu);
            QMenu* pop = f.menu(u"mnuPop"_s);
            QVERIFY(pop->isVisible());
            QTest::keyClick(pop, Qt::Key_Return);
            QTRY_VERIFY(!pop->isVisible());
            QTRY_COMPARE(QApplication::focusWidget(), focus);
        } else {
            f.keyClick(Qt::Key(key));
        }
        if (key == Qt::Key_F3)
            QTRY_VERIFY_WITH_TIMEOUT(f.wb()->hasDocument(), 30000);
    }
    QTRY_COMPARE(iface->text(QAccessible::Name), heard);
    QVERIFY(announcer->isVisible());
    if (heard.startsWith(u"変換結果"))
        QCOMPARE(u"変換結果 %1 文字"_s.arg(f.txt()->Text().size()), heard);
    // The focus stays where it was.
    QCOMPARE(QApplication::focusWidget(), focus);
    // It takes neither focus nor clicks, and is not seen.
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(announcer->width() * announcer->height() <= 1);
}

void FrmMainAccessibilityTest::popupFromTheKeyboard_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");

    const int none = int(Qt::NoModifier);
    const int shift = int(Qt::ShiftModifier);
    QTest::newRow("Menu key on cmd(0)") << 0 << int(Qt::Key_Menu) << none << true;
    QTest::newRow("Menu key on cmd(1)") << 1 << int(Qt::Key_Menu) << none << true;
    QTest::newRow("Shift+F10 on cmd(0)") << 0 << int(Qt::Key_F10) << shift << true;
    QTest::newRow("Shift+F10 on cmd(1)") << 1 << int(Qt::Key_F10) << shift << true;
    QTest::newRow("Menu key on cmd(2)") << 2 << int(Qt::Key_Menu) << none << false;
    QTest::newRow("Menu key on cmd(4)") << 4 << int(Qt::Key_Menu) << none << false;
    QTest::newRow("F10 alone on cmd(0)") << 0 << int(Qt::Key_F10) << none << false;
    QTest::newRow("Ctrl+F10 on cmd(1)")
        << 1 << int(Qt::Key_F10) << int(Qt::ControlModifier) << false;
}

void FrmMainAccessibilityTest::popupFromTheKeyboard()
{
    QFETCH(int, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);

    WindowFixture f;
    f.show();
    QMenu* pop = f.menu(u"mnuPop"_s);
    QVERIFY(pop);
    pop->setProperty("Tag", u"unset"_s);
    QPushButton* target = f.cmd(button);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pop->isVisible(), opens);
    // Opened from the keyboard, its first item on view is the active one.
    if (opens)
        QCOMPARE(pop->activeAction(), f.item(u"mnuPopItem1"_s));
    QCOMPARE(pop->property("Tag").toString(), opens ? QString::number(button) : u"unset"_s);
    QCOMPARE(f.txt()->Text(), QString()); // no command ran
    if (!opens)
        return;
    // At the button, not wherever the pointer happens to be.
    const QRect at(target->mapToGlobal(QPoint(0, 0)), target->size());
    QVERIFY(pop->geometry().intersects(at.adjusted(-2, -2, 2, target->height() + 2)));
    QTest::keyClick(pop, Qt::Key_Escape);
    QTRY_VERIFY(!pop->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), target);
}

void FrmMainAccessibilityTest::popupItemFromTheKeyboard()
{
    WindowFixture f;
    f.show();
    f.txtW()->setText(u"a"_s);
    f.cmd(1)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), f.cmd(1));
    QTest::keyClick(f.cmd(1), Qt::Key_Menu);
    QMenu* pop = f.menu(u"mnuPop"_s);
    QVERIFY(pop->isVisible());
    // The first item is active already.
    QTest::keyClick(pop, Qt::Key_Return);
    QTRY_VERIFY(!pop->isVisible());
    QCOMPARE(f.txt()->Text(), u"<a href=\"&#x61;\">&#x61;</a>"_s);
}

void FrmMainAccessibilityTest::focusIsVisibleOnButtons()
{
    WindowFixture f;
    f.show();
    for (int i = 0; i < 5; ++i) {
        QPushButton* button = f.cmd(i);
        f.txtW()->setFocus();
        QTRY_VERIFY(!button->hasFocus());
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        QVERIFY2(button->grab().toImage() != plain, qPrintable(button->text()));
    }
}

void FrmMainAccessibilityTest::splitterIsANamedSeparator()
{
    WindowFixture f;
    f.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.pic());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Separator);
    QCOMPARE(iface->text(QAccessible::Name), u"分割バー"_s);
    QVERIFY(iface->state().focusable);
}

void FrmMainAccessibilityTest::splitterMovesFromTheKeyboard()
{
    WindowFixture f;
    f.show();
    const auto top = [&] { return f.window()->bands().pic.Top; };
    const int clientHeight = wholeTwipsY(f.window()->centralWidget()->height());
    // Tab from the last button reaches the bar; the mouse does not give it the focus.
    f.pic()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.pic()->hasFocus());
    // The focus shows on the bar.
    const QImage focused = f.pic()->grab().toImage();
    f.txtW()->setFocus();
    QTRY_VERIFY(!f.pic()->hasFocus());
    QVERIFY(f.pic()->grab().toImage() != focused);
    f.pic()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.pic()->hasFocus());
    const int before = top();
    QTest::keyClick(f.pic(), Qt::Key_Down);
    const int step = top() - before;
    QVERIFY2(step > 0, qPrintable(QString::number(step)));
    // One line of the input box, in twips.
    QCOMPARE(step, wholeTwipsY(f.txtW()->focusProxy()->fontMetrics().lineSpacing()));
    // The strip follows at once, as at the end of a drag.
    QCOMPARE(f.window()->bands().pic2.Top, top() + f.window()->bands().pic.Height);
    QTest::keyClick(f.pic(), Qt::Key_Up);
    QCOMPARE(top(), before);
    // The drag's limits hold: the input box above and the strip and output box below keep their
    // least heights.
    for (int i = 0; i < 200; ++i)
        QTest::keyClick(f.pic(), Qt::Key_Up);
    QCOMPARE(top(), splitterLayoutTop(INT_MIN, clientHeight));
    for (int i = 0; i < 400; ++i)
        QTest::keyClick(f.pic(), Qt::Key_Down);
    const int lowest = splitterLayoutTop(INT_MAX, clientHeight);
    QCOMPARE(top(), lowest);
    // Other keys do not move it.
    QTest::keyClick(f.pic(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(f.pic(), Qt::Key_Left);
    QCOMPARE(top(), lowest);
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainAccessibilityTest)
#include "FrmMainAccessibilityTest.moc"
