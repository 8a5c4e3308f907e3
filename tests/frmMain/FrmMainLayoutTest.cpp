// The four bands on the real window, and the splitter drag.
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "PreviewHost.h"
#include "SplitterBar.h"
#include "TextBox.h"
#include "TwipsGeometry.h"
#include "usrTextW.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

using namespace entiform;

namespace {

int clientWidthTwips(const frmMain* w) { return wholeTwipsX(w->centralWidget()->width()); }

int clientHeightTwips(const frmMain* w) { return wholeTwipsY(w->centralWidget()->height()); }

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
    void negativeSplitterFromSettings();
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
    QTest::newRow("output area cut") << QSize(400, 120) << 640;
    QTest::newRow("splitter below client") << QSize(400, 200) << 6000;
}

void FrmMainLayoutTest::layoutAtClientSizes()
{
    QFETCH(QSize, size);
    QFETCH(int, splitbar);

    WindowFixture f(QStringLiteral("[Entiform]\nSplitbar=%1\n").arg(splitbar).toUtf8());
    f.show();
    Bands before = f.window()->bands();
    f.window()->resize(size);
    QTRY_COMPARE(f.window()->size(), size);
    // A stored place below the lowest one a drag reaches shows the bar at that place.
    const int top = qMin(splitbar, clientHeightTwips(f.window()) - 32);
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
    QCOMPARE(b.pic2.Top, top + 40);
    QCOMPARE(b.txtW.Width, clientWidthTwips(f.window()));
    const bool outputFits = clientHeightTwips(f.window()) >= b.pic2.Top + b.pic2.Height;
    QCOMPARE(b.txt.Top == b.pic2.Top + b.pic2.Height, outputFits);
    verifyWidgets(f);
}

void FrmMainLayoutTest::negativeSplitterFromSettings()
{
    WindowFixture f("[Entiform]\nSplitbar=-300\n");
    f.show();
    const Bands& b = f.window()->bands();
    QCOMPARE(b.pic.Top, -300);
    QCOMPARE(b.txtW, (TwipsRect { 0, 0, 1695, 1335 })); // as designed: its height came out negative
    QCOMPARE(b.pic2.Top, -260);
    QCOMPARE(b.txt.Top, 115);
    verifyWidgets(f);
}

void FrmMainLayoutTest::buttons()
{
    WindowFixture f;
    f.show();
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
    QTest::addColumn<int>("expectedTop"); // -1: the lowest place, 32 twips above the bottom

    QTest::newRow("down 20 pixels") << QList<int> { 20 } << 640 + 300;
    QTest::newRow("down and back") << QList<int> { 20, -10 } << 640 + 150;
    QTest::newRow("up past the top") << QList<int> { -200 } << 0;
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
    const TwipsRect txtBefore = f.window()->bands().txt;
    sendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 1));
    QVERIFY(bar->Dragging());
    QCOMPARE(bar->backgroundRole(), QPalette::Dark);
    for (int y : moves)
        sendMouse(bar, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, y));
    const int lowest = clientHeightTwips(f.window()) - 32;
    const int top = expectedTop < 0 ? lowest : expectedTop;
    QCOMPARE(f.window()->bands().pic.Top, top);
    QCOMPARE(f.window()->bands().txt, txtBefore); // nothing else moves during the drag
    sendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(5, 0));
    QVERIFY(!bar->Dragging());
    QCOMPARE(bar->backgroundRole(), QPalette::Button);
    const Bands& b = f.window()->bands();
    QCOMPARE(b.txtW.Height, top);
    QCOMPARE(b.pic2.Top, top + 40);
    if (expectedTop < 0)
        QCOMPARE(b.txt, txtBefore); // the strip went below the client area
    else
        QCOMPARE(b.txt.Top, top + 40 + 375);
    verifyWidgets(f);
}

void FrmMainLayoutTest::dragNeedsLeftButton()
{
    WindowFixture f;
    f.show();
    SplitterBar* bar = f.pic();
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
    sendMouse(bar, QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton,
        QPoint(5, 1));
    sendMouse(
        bar, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton | Qt::RightButton, QPoint(5, 10));
    sendMouse(bar, QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton, QPoint(5, 0));
    QVERIFY(!bar->Dragging());
    QCOMPARE(f.window()->bands().pic2.Top, 640 + 150 + 40); // laid out at the end of the drag
    sendMouse(bar, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, 10));
    QCOMPARE(f.window()->bands().pic.Top, 640 + 150);
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainLayoutTest)
#include "FrmMainLayoutTest.moc"
