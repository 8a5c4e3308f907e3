// What assistive technologies and keyboard users reach of the window: names and roles, the
// link popup from the keyboard, the splitter bar from the keyboard.
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "SplitterBar.h"
#include "TextBox.h"
#include "TwipsGeometry.h"
#include "usrTextW.h"

#include <QAccessible>
#include <QMenu>
#include <QPushButton>
#include <climits>

using namespace entiform;

class FrmMainAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void buttonsKeepTheirCaptions();
    void outputBoxIsReadOnlyText();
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
    const QStringList captions { u"10進変換"_qs, u"16進変換"_qs, u"文字変換"_qs, u"コピー"_qs,
        u"クリア"_qs };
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
    f.txtW()->setText(u"a"_qs);
    f.keyClick(Qt::Key_F1);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.txt());
    QVERIFY(iface && iface->textInterface());
    QVERIFY(iface->state().readOnly);
    QCOMPARE(iface->textInterface()->text(0, -1), u"&#97;"_qs);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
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
    QMenu* pop = f.menu(u"mnuPop"_qs);
    QVERIFY(pop);
    pop->setProperty("Tag", u"unset"_qs);
    QPushButton* target = f.cmd(button);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pop->isVisible(), opens);
    QCOMPARE(pop->property("Tag").toString(), opens ? QString::number(button) : u"unset"_qs);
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
    f.txtW()->setText(u"a"_qs);
    f.cmd(1)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), f.cmd(1));
    QTest::keyClick(f.cmd(1), Qt::Key_Menu);
    QMenu* pop = f.menu(u"mnuPop"_qs);
    QVERIFY(pop->isVisible());
    QTest::keyClick(pop, Qt::Key_Down);
    QTest::keyClick(pop, Qt::Key_Return);
    QTRY_VERIFY(!pop->isVisible());
    QCOMPARE(f.txt()->Text(), u"<a href=\"&#x61;\">&#x61;</a>"_qs);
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
    QCOMPARE(iface->text(QAccessible::Name), u"分割バー"_qs);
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
