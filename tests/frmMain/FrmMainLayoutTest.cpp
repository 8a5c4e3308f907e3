// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The four bands on the real window, and the splitter drag.
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "PreviewHost.h"
#include "SplitterBar.h"
#include "TextBox.h"
#include "Twips.h"
#include "TwipsGeometry.h"
#include "usrTextW.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

using namespace entiform;

namespace {

// Tests the main window's layout by comparing three views of it: the bands the window keeps in
// twips, the places worked out by splitterLayoutTop and layoutBands, and the pixel rectangles of
// the real widgets. Settings text goes in through WindowFixture, the tests resize the window or
// feed mouse events to the splitter bar, and the bands are read back. Client sizes in twips come
// from the central widget, so they hold only once a resize has settled. The expected numbers count
// 15 twips to a pixel, a bar 40 high and a button strip 375 high.
int clientWidthTwips(const frmMain* w) { return wholeTwipsX(w->centralWidget()->width()); }

int clientHeightTwips(const frmMain* w) { return wholeTwipsY(w->centralWidget()->height()); }

// Delivers one event straight to the target, so its handlers have run when the call returns and a
// test can check the bands on the next line. The point is in the target's own coordinates. A move
// carries NoButton as its button and the held ones in buttons; a release leaves the released
// button out of buttons.
void sendMouse(
    QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at)
{
    QMouseEvent e(
        type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Every control sits at the pixel rectangle of its twips place.
void verifyWidgets(const WindowFixture& f)
{
    // A QCOMPARE that fails here returns from this helper only: the test counts as failed, but the
    // caller goes on with its next line.
    const Bands& b = f.window()->bands();
    QCOMPARE(f.txtW()->geometry(), twipsToPixelRect(b.txtW));
    QCOMPARE(f.pic()->geometry(), twipsToPixelRect(b.pic));
    QCOMPARE(f.pic2()->geometry(), twipsToPixelRect(b.pic2));
    QCOMPARE(f.txt()->geometry(), twipsToPixelRect(b.txt));
    QCOMPARE(f.wb()->geometry(), twipsToPixelRect(b.wb));
}

} // namespace

class FrmMainLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void layoutAtClientSizes_data();
    void layoutAtClientSizes();
    void leastSize();
    void lowBarFromMaximizedWindow();
    void buttons();
    void drag_data();
    void drag();
    void dragNeedsLeftButton();
    void rightReleaseEndsDrag();
};

void FrmMainLayoutTest::layoutAtClientSizes_data()
{
    QTest::addColumn<QSize>("size"); // outer size in pixels
    QTest::addColumn<int>("splitbar");

    QTest::newRow("designed") << QSize(490, 230) << 640;
    QTest::newRow("wide") << QSize(900, 500) << 1500;
    QTest::newRow("smaller than the least size") << QSize(200, 60) << 640;
    QTest::newRow("splitter below client") << QSize(400, 200) << 6000;
    // The largest int: adding even the bar's height of 40 to it would overflow, so it has to be
    // limited before any such sum.
    QTest::newRow("splitter far below client") << QSize(400, 200) << 2147483647;
    QTest::newRow("splitter above client") << QSize(400, 200) << -300;
}

// Whatever is stored, every control shows at every size the window can take.
void FrmMainLayoutTest::layoutAtClientSizes()
{
    QFETCH(QSize, size);
    QFETCH(int, splitbar);

    WindowFixture f(QStringLiteral("[Entiform]\nSplitbar=%1\n").arg(splitbar).toUtf8());
    f.show();
    // The stored bar place already counts at the first show, so the view is checked here and again
    // after the resize.
    QVERIFY2(controlsOffView(f).isEmpty(), qPrintable(controlsOffView(f)));
    // A copy, so the resize below does not change it. It is the starting point for layoutBands,
    // with only the top of the bar replaced.
    Bands before = f.window()->bands();
    f.window()->resize(size);
    // The window stops at its minimum, so the 200 by 60 row expects the larger of the two values
    // for width and height separately.
    const QSize expectedSize = size.expandedTo(f.window()->minimumSizeHint());
    QTRY_COMPARE(f.window()->size(), expectedSize);
    // Worked out after the size has settled, because the limit on the bar depends on the client
    // height.
    const int top = splitterLayoutTop(splitbar, clientHeightTwips(f.window()));
    QVERIFY(top >= kLeastBoxHeight);
    before.pic.Top = top;
    const Bands expected
        = layoutBands(before, clientWidthTwips(f.window()), clientHeightTwips(f.window()));
    const Bands& b = f.window()->bands();
    QCOMPARE(b.txtW, expected.txtW);
    QCOMPARE(b.pic, expected.pic);
    QCOMPARE(b.pic2, expected.pic2);
    QCOMPARE(b.txt, expected.txt);
    QCOMPARE(b.wb, expected.wb);
    QCOMPARE(b.pic.Top, top);
    // The strip starts below the bar's 40 twips and the output box below the strip's 375: a top of
    // 640 gives 680 and 1055.
    QCOMPARE(b.pic2.Top, top + 40);
    QCOMPARE(b.txt.Top, top + 40 + 375);
    QVERIFY(b.txt.Height >= kLeastBoxHeight);
    QCOMPARE(b.txtW.Width, clientWidthTwips(f.window()));
    verifyWidgets(f);
    QVERIFY2(controlsOffView(f).isEmpty(), qPrintable(controlsOffView(f)));
}

// The window cannot be made smaller than the size at which every control shows.
void FrmMainLayoutTest::leastSize()
{
    // 15 twips are one pixel, so the stored size is far too small and the window has to open
    // larger.
    WindowFixture f("[Entiform]\nW=15\nH=15\n");
    f.show();
    QVERIFY2(controlsOffView(f).isEmpty(), qPrintable(controlsOffView(f)));
    const QWidget* client = f.window()->centralWidget();
    QCOMPARE(client->minimumSize(), pixelSizeHolding(leastClientWidth(), leastClientHeight()));
    f.window()->resize(1, 1);
    QTRY_COMPARE(client->size(), client->minimumSize());
    // One place for the bar, give or take the rounding of the client area to whole pixels.
    const int top = f.window()->bands().pic.Top;
    QCOMPARE(top, splitterLayoutTop(640, clientHeightTwips(f.window())));
    QVERIFY(top >= kLeastBoxHeight && top < kLeastBoxHeight + twipsPerPixelY());
    QVERIFY2(controlsOffView(f).isEmpty(), qPrintable(controlsOffView(f)));
}

// Dragged to the bottom of a maximized window and closed there: every control shows during and
// after the drag, and at the next start in the normal size.
void FrmMainLayoutTest::lowBarFromMaximizedWindow()
{
    WindowFixture f("[Entiform]\nX=0\nY=0\nW=7000\nH=2800\n");
    // Created but not yet shown, so that the first show is the maximized one.
    f.create();
    f.window()->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    QTRY_VERIFY(f.window()->isMaximized());
    // The bar needs a long way to travel, so that its lowest place here is well below the one in a
    // small window.
    QTRY_VERIFY(clientHeightTwips(f.window()) > 2 * leastClientHeight());
    SplitterBar* bar = f.pic();
    sendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 1));
    // The bar trails the pointer: moves far below it until it stops.
    const int clientHeight = f.window()->centralWidget()->height();
    for (int i = 0; i < 60; ++i)
        sendMouse(bar, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, clientHeight));
    // What is left above the bar's own height, the strip and an output box of the least height.
    const int lowest = clientHeightTwips(f.window()) - 40 - 375 - kLeastBoxHeight;
    QCOMPARE(f.window()->bands().pic.Top, lowest);
    // The widget itself has to follow while the button is still down, not just the stored band.
    QCOMPARE(bar->geometry(), twipsToPixelRect(f.window()->bands().pic));
    sendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(5, 0));
    QVERIFY2(controlsOffView(f).isEmpty(), qPrintable(controlsOffView(f)));
    QVERIFY(f.window()->close());

    // Starts from the settings the first window left on closing, where the bar's place still
    // belongs to the maximized height.
    WindowFixture again(f.iniBytes());
    again.show();
    QVERIFY(!again.window()->isMaximized());
    QVERIFY2(controlsOffView(again).isEmpty(), qPrintable(controlsOffView(again)));
    const Bands& b = again.window()->bands();
    // The stored place is the low one, and the layout limits it to the smaller client height.
    QCOMPARE(b.pic.Top, splitterLayoutTop(lowest, clientHeightTwips(again.window())));
    QCOMPARE(b.txt.Top, b.pic.Top + 40 + 375);
    verifyWidgets(again);
}

void FrmMainLayoutTest::buttons()
{
    WindowFixture f;
    f.show();
    // The buttons are 1095 wide but start 1080 apart, so neighbours overlap by 15 twips, one
    // pixel.
    const int lefts[] = { 0, 1080, 2160, 3240, 4320, 5400 };
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(f.cmd(i)->geometry(), twipsToPixelRect({ lefts[i], 0, 1095, 375 }));
        QCOMPARE(f.cmd(i)->isHidden(), i == 5);
    }
    QCOMPARE(f.cmd(0)->toolTip(), QStringLiteral("文字・記号を10進数表記に変換"));
    QCOMPARE(f.cmd(4)->text(), QStringLiteral("クリア"));
}

void FrmMainLayoutTest::drag_data()
{
    QTest::addColumn<QList<int>>("moves"); // pointer positions in the bar, pixels
    QTest::addColumn<int>("expectedTop"); // -1: the lowest place

    // 20 pixels at 15 twips each. The press at y = 1 is not subtracted.
    QTest::newRow("down 20 pixels") << QList<int> { 20 } << 640 + 300;
    // Positions count from the bar, which has moved by then: 640 + 300 = 940, then 10 pixels up
    // takes off 150 and leaves 790.
    QTest::newRow("down and back") << QList<int> { 20, -10 } << 640 + 150;
    QTest::newRow("up past the top") << QList<int> { -200 } << kLeastBoxHeight;
    // The lowest place depends on the client height, which is known only once the window shows. No
    // real top is negative, so -1 can stand for it.
    QTest::newRow("down past the bottom") << QList<int> { 2000 } << -1;
}

void FrmMainLayoutTest::drag()
{
    QFETCH(QList<int>, moves);
    QFETCH(int, expectedTop);

    WindowFixture f;
    f.show();
    SplitterBar* bar = f.pic();
    QCOMPARE(bar->cursor().shape(), Qt::SizeVerCursor);
    QCOMPARE(bar->backgroundRole(), QPalette::Button);
    // Copied, since a reference into the bands would follow a change and the comparison below
    // would prove nothing.
    const TwipsRect txtBefore = f.window()->bands().txt;
    sendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 1));
    QVERIFY(bar->Dragging());
    QCOMPARE(bar->backgroundRole(), QPalette::Dark);
    for (int y : moves)
        sendMouse(bar, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, y));
    // The strip and an output area of the least height stay below the lowest place.
    const int lowest = clientHeightTwips(f.window()) - 40 - 375 - kLeastBoxHeight;
    const int top = expectedTop < 0 ? lowest : expectedTop;
    QCOMPARE(f.window()->bands().pic.Top, top);
    QCOMPARE(f.window()->bands().txt, txtBefore); // nothing else moves during the drag
    sendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(5, 0));
    QVERIFY(!bar->Dragging());
    QCOMPARE(bar->backgroundRole(), QPalette::Button);
    const Bands& b = f.window()->bands();
    // The release lays out the rest: the input box now reaches down to the bar.
    QCOMPARE(b.txtW.Height, top);
    QCOMPARE(b.pic2.Top, top + 40);
    QCOMPARE(b.txt.Top, top + 40 + 375);
    verifyWidgets(f);
    QVERIFY2(controlsOffView(f).isEmpty(), qPrintable(controlsOffView(f)));
}

void FrmMainLayoutTest::dragNeedsLeftButton()
{
    WindowFixture f;
    f.show();
    SplitterBar* bar = f.pic();
    // A move with no press before it must leave the bar alone.
    sendMouse(bar, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(5, 30));
    QCOMPARE(f.window()->bands().pic.Top, 640);
    sendMouse(bar, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(5, 1));
    QVERIFY(!bar->Dragging());
    sendMouse(bar, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPoint(5, 30));
    QCOMPARE(f.window()->bands().pic.Top, 640);
    sendMouse(bar, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(5, 30));
    QCOMPARE(f.window()->bands().pic.Top, 640);
}

void FrmMainLayoutTest::rightReleaseEndsDrag()
{
    WindowFixture f;
    f.show();
    SplitterBar* bar = f.pic();
    sendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 1));
    // The right button joins while the left one is held, so buttons names both from here on.
    sendMouse(bar, QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton,
        QPoint(5, 1));
    sendMouse(
        bar, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton | Qt::RightButton, QPoint(5, 10));
    // The left button is still down, yet the release of the right one ends the drag.
    sendMouse(bar, QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton, QPoint(5, 0));
    QVERIFY(!bar->Dragging());
    QCOMPARE(f.window()->bands().pic2.Top, 640 + 150 + 40); // laid out at the end of the drag
    // The left button still counts as held, but without a new press the bar stays at 790.
    sendMouse(bar, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, 10));
    QCOMPARE(f.window()->bands().pic.Top, 640 + 150);
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainLayoutTest)
#include "FrmMainLayoutTest.moc"
