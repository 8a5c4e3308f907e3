// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The window on a real X server with a window manager, driven as a user drives it (pointer and
// keys through xdotool) and read back as a user sees it: focus, the grab of the screen, the
// window's icon property, menu texts, the window's place. Runs under desktop-session.sh.
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "EditWindow.h"
#include "PreviewHost.h"
#include "SplitterBar.h"
#include "TextBox.h"
#include "TwipsGeometry.h"
#include "mod_ini.h"
#include "usrTextW.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <climits>
#include <memory>

using namespace entiform;

namespace {

constexpr int kWait = 10000;

bool run(const QString& program, const QStringList& args, QByteArray* out = nullptr)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool xdotool(const QStringList& args) { return run(QStringLiteral("xdotool"), args); }

// A point of a widget in the X server's pixels.
QPoint screenPixel(const QWidget* widget, QPoint local)
{
    const QPoint global = widget->mapToGlobal(local);
    const qreal ratio = widget->devicePixelRatioF();
    return QPoint(qRound(global.x() * ratio), qRound(global.y() * ratio));
}

bool pointerTo(const QWidget* widget, QPoint local)
{
    const QPoint at = screenPixel(widget, local);
    return xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
        QString::number(at.y()) });
}

// The left button pressed for the guard's life: a failed check never leaves it held for the next
// test.
class LeftButtonHeld {
public:
    LeftButtonHeld()
        : m_down(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }))
    {
    }
    ~LeftButtonHeld() { release(); }
    LeftButtonHeld(const LeftButtonHeld&) = delete;
    LeftButtonHeld& operator=(const LeftButtonHeld&) = delete;
    bool down() const { return m_down; }
    bool release()
    {
        if (!m_down)
            return true;
        m_down = false;
        return xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") });
    }

private:
    bool m_down;
};

// What the screen shows, window manager frame included.
QImage grabScreen()
{
    QTest::qWait(250); // for the server to draw what the window sent
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// The first row at or below fromY, in a column of the screen, whose colour is the bar's: where
// the bar's top shows. -1 when no row below holds it.
int barTopOnScreen(const QImage& screen, int x, int fromY, QRgb colour)
{
    for (int y = qMax(0, fromY); y < screen.height(); ++y)
        if (screen.pixel(x, y) == colour)
            return y;
    return -1;
}

bool inTextBox(const WindowFixture& f)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == f.txtW() || f.txtW()->isAncestorOf(focus));
}

QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible())
            texts.append(action->text());
    }
    return texts;
}

// Shows the window and waits until the window manager has framed and placed it: the place of
// its inside on the screen holds still.
frmMain* showPlaced(WindowFixture& f)
{
    frmMain* window = f.show();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("window not exposed");
    QPoint last = window->mapToGlobal(QPoint(0, 0));
    for (int still = 0, tries = 0; still < 3 && tries < 50; ++tries) {
        QTest::qWait(100);
        const QPoint now = window->mapToGlobal(QPoint(0, 0));
        still = now == last && window->frameGeometry() != window->geometry() ? still + 1 : 0;
        last = now;
    }
    return window;
}

// Whether this run starts the engine on the X server: only its own ctest entry does (see
// CMakeLists.txt).
bool engineOnDesktop() { return qEnvironmentVariableIsSet("ENTIFORM_TEST_ENGINE_ON_DESKTOP"); }

// A rendered reference in the preview, once the window is placed again around it.
bool showPreviewPlaced(WindowFixture& f)
{
    f.txtW()->setText(QStringLiteral("<p>&#x3042;</p>"));
    f.window()->cmd_Click(2);
    if (!QTest::qWaitFor([&f] { return f.wb()->hasDocument(); }, 60000))
        return false;
    showPlaced(f);
    return true;
}

QMenu* openPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The images of an X window's _NET_WM_ICON property.
QList<QImage> windowIconImages(WId window)
{
    QByteArray out;
    if (!run(QStringLiteral("xprop"),
            { QStringLiteral("-id"), QString::number(window), QStringLiteral("-notype"),
                QStringLiteral("32c"), QStringLiteral("_NET_WM_ICON") },
            &out))
        return {};
    const qsizetype equals = out.indexOf('=');
    if (equals < 0)
        return {};
    QList<quint32> numbers;
    for (const QByteArray& item : out.mid(equals + 1).split(','))
        numbers.append(item.trimmed().toUInt());
    QList<QImage> images;
    for (qsizetype at = 0; at + 2 <= numbers.size();) {
        const int width = int(numbers[at]);
        const int height = int(numbers[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || at + qsizetype(width) * height > numbers.size())
            break;
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, numbers[at++]);
        images.append(image);
    }
    return images;
}

// Every image of the property is the program's icon file of its size; the 16-pixel one is
// among them.
void verifyProgramIcon(WId window)
{
    const QList<QImage> images = windowIconImages(window);
    QVERIFY2(!images.isEmpty(), "no _NET_WM_ICON");
    bool small = false;
    for (const QImage& shown : images) {
        QCOMPARE(shown.width(), shown.height());
        const QString file
            = QStringLiteral(ENTIFORM_ICON_DIR "/entiform-%1.png").arg(shown.width());
        QVERIFY2(QFile::exists(file),
            qPrintable(QStringLiteral("an icon of %1 pixels, not ours").arg(shown.width())));
        const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32);
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                if (qAlpha(a) == 0 && qAlpha(b) == 0)
                    continue;
                const int most = qMax(qMax(qAbs(qAlpha(a) - qAlpha(b)), qAbs(qRed(a) - qRed(b))),
                    qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
                differing += most > 3 ? 1 : 0;
            }
        }
        QVERIFY2(differing == 0, qPrintable(file));
        small = small || shown.width() == 16;
    }
    QVERIFY(small);
}

} // namespace

class FrmMainOnDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void programIcon();
    void windowIcon();
    void rightClickLeavesFocus_data();
    void rightClickLeavesFocus();
    void splitterDrawnOnTop_data();
    void splitterDrawnOnTop();
    void splitterPointerAndGrip();
    void splitterFollowsThePointer_data();
    void splitterFollowsThePointer();
    void splitterStoredBelowClient_data();
    void splitterStoredBelowClient();
    void qtMenusInJapanese_data();
    void qtMenusInJapanese();
    void outputBoxMenu();
    void storedRectangle_data();
    void storedRectangle();
    void pngTooLarge();
};

void FrmMainOnDesktopTest::init()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: run under tests/support/desktop-session.sh");
}

// Nothing a failed test left open reaches the next one.
void FrmMainOnDesktopTest::cleanup()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// The program itself, as installed: its window carries the program's icon.
void FrmMainOnDesktopTest::programIcon()
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("entiform"));
    QVERIFY(QFile::copy(QStringLiteral(ENTIFORM_PROGRAM), program));
    QProcess entiform;
    entiform.start(program, {});
    QVERIFY(entiform.waitForStarted());
    QByteArray found;
    const bool shown = run(QStringLiteral("timeout"),
        { QStringLiteral("60"), QStringLiteral("xdotool"), QStringLiteral("search"),
            QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
            QString::number(entiform.processId()) },
        &found);
    const WId window = found.split('\n').first().trimmed().toULongLong();
    if (shown && window != 0) {
        QTest::qWait(500);
        verifyProgramIcon(window);
    }
    entiform.terminate();
    if (!entiform.waitForFinished(30000))
        entiform.kill();
    QVERIFY2(shown && window != 0, "the program's window did not show");
}

void FrmMainOnDesktopTest::windowIcon()
{
    WindowFixture f;
    showPlaced(f);
    QVERIFY(!f.window()->windowIcon().isNull());
    QVERIFY(f.window()->windowIcon().availableSizes().contains(QSize(16, 16)));
    QVERIFY(f.window()->windowHandle());
    QVERIFY(!f.window()->windowHandle()->icon().isNull());
    verifyProgramIcon(f.window()->winId());
}

void FrmMainOnDesktopTest::rightClickLeavesFocus_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("chooseItem"); // else Esc closes the popup

    QTest::newRow("10進変換, Esc") << 0 << false;
    QTest::newRow("16進変換, Esc") << 1 << false;
    QTest::newRow("10進変換, item") << 0 << true;
    QTest::newRow("16進変換, item") << 1 << true;
}

// A right click on an encode button opens the popup and leaves the focus in the input box, so
// Space afterwards types a space there and does not run the button.
void FrmMainOnDesktopTest::rightClickLeavesFocus()
{
    QFETCH(int, button);
    QFETCH(bool, chooseItem);

    WindowFixture f;
    showPlaced(f);
    f.txtW()->setText(QStringLiteral("ab"));
    QTRY_VERIFY(inTextBox(f));
    QMenu* pop = f.menu(QStringLiteral("mnuPop"));
    QVERIFY(pointerTo(f.cmd(button), f.cmd(button)->rect().center()));
    QVERIFY(xdotool({ QStringLiteral("click"), QStringLiteral("3") }));
    QTRY_VERIFY_WITH_TIMEOUT(pop->isVisible(), kWait);
    if (chooseItem) {
        QAction* item = f.item(QStringLiteral("mnuPopItem1"));
        QVERIFY(pointerTo(pop, pop->actionGeometry(item).center()));
        QVERIFY(xdotool({ QStringLiteral("click"), QStringLiteral("1") }));
    } else {
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!pop->isVisible(), kWait);
    QTRY_VERIFY2_WITH_TIMEOUT(inTextBox(f),
        qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                               : QStringLiteral("no focus")),
        kWait);
    const QString output = f.txt()->Text();
    QCOMPARE(output.isEmpty(), !chooseItem);

    QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("space") }));
    QTRY_COMPARE_WITH_TIMEOUT(f.txtW()->Text().count(u' '), 1, kWait);
    QTest::qWait(200);
    QCOMPARE(f.txt()->Text(), output); // the button did not run
    QVERIFY(inTextBox(f));
}

void FrmMainOnDesktopTest::splitterDrawnOnTop_data()
{
    QTest::addColumn<QString>("over"); // the control the bar is dragged onto

    QTest::newRow("button strip") << QStringLiteral("pic2");
    QTest::newRow("output box") << QStringLiteral("txt");
    QTest::newRow("preview") << QStringLiteral("wb");
}

// While dragged over the strip, the output box or the preview, the bar shows in the shadow colour
// over them along its whole width.
void FrmMainOnDesktopTest::splitterDrawnOnTop()
{
    QFETCH(QString, over);

    WindowFixture f;
    showPlaced(f);
    f.window()->resize(520, 320);
    QTRY_COMPARE(f.window()->size(), QSize(520, 320));
    showPlaced(f);
    SplitterBar* bar = f.pic();
    const QWidget* target = f.window()->findChild<QWidget*>(over);
    QVERIFY(target);
    if (target == f.wb()) {
        if (!engineOnDesktop())
            QSKIP("runs as frmMain.FrmMainOnDesktopTest.Preview");
        QVERIFY(showPreviewPlaced(f));
    }
    const int targetY = target->geometry().center().y() - bar->geometry().top();
    const int startTop = f.window()->bands().pic.Top;

    QVERIFY(pointerTo(bar, QPoint(60, 0)));
    LeftButtonHeld held;
    QVERIFY(held.down());
    QTRY_VERIFY_WITH_TIMEOUT(bar->Dragging(), kWait);
    QVERIFY(xdotool({ QStringLiteral("mousemove_relative"), QStringLiteral("--sync"),
        QStringLiteral("0"), QString::number(qRound(targetY * bar->devicePixelRatioF())) }));
    QTRY_VERIFY_WITH_TIMEOUT(f.window()->bands().pic.Top > startTop, kWait);
    QVERIFY(bar->geometry().intersects(target->geometry()));

    const QImage screen = grabScreen();
    const QRgb shadow = bar->palette().color(QPalette::Dark).rgb();
    const QPoint topLeft = screenPixel(bar, QPoint(0, 0));
    const QPoint bottomRight = screenPixel(bar, QPoint(bar->width(), bar->height()));
    QVERIFY(bottomRight.y() > topLeft.y());
    int checked = 0;
    for (int x = topLeft.x() + 2; x < bottomRight.x() - 2; x += 7) {
        if (qAbs(x - (topLeft.x() + bottomRight.x()) / 2) < 30)
            continue; // the grip
        for (int y = topLeft.y(); y < bottomRight.y(); ++y) {
            QVERIFY2(screen.pixel(x, y) == shadow,
                qPrintable(QStringLiteral("%1,%2 is %3, not the bar's %4")
                               .arg(x)
                               .arg(y)
                               .arg(screen.pixel(x, y), 0, 16)
                               .arg(shadow, 0, 16)));
            ++checked;
        }
    }
    QVERIFY(checked > 0);
    QVERIFY(held.release());
    QTRY_VERIFY_WITH_TIMEOUT(!bar->Dragging(), kWait);
}

// The sizing pointer everywhere along the bar, and a grip that sets the bar apart from the strip
// of the same colour below it.
void FrmMainOnDesktopTest::splitterPointerAndGrip()
{
    WindowFixture f;
    showPlaced(f);
    SplitterBar* bar = f.pic();
    QWindow* window = f.window()->windowHandle();
    for (int i = 0; i <= 10; ++i) {
        const QPoint at(qMin(bar->width() - 1, i * bar->width() / 10), bar->height() / 2);
        QVERIFY(pointerTo(bar, at));
        QTRY_COMPARE_WITH_TIMEOUT(
            QApplication::widgetAt(bar->mapToGlobal(at)), static_cast<QWidget*>(bar), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(window->cursor().shape(), Qt::SizeVerCursor, kWait);
        // Off the bar, the pointer is the ordinary one again.
        QVERIFY(pointerTo(f.txtW(), QPoint(at.x(), f.txtW()->height() / 2)));
        QTRY_VERIFY_WITH_TIMEOUT(window->cursor().shape() != Qt::SizeVerCursor, kWait);
    }

    const QImage screen = grabScreen();
    const QRgb face = bar->palette().color(QPalette::Button).rgb();
    const QPoint topLeft = screenPixel(bar, QPoint(0, 0));
    const QPoint bottomRight = screenPixel(bar, QPoint(bar->width(), bar->height()));
    int grip = 0;
    for (int y = topLeft.y(); y < bottomRight.y(); ++y) {
        for (int x = topLeft.x(); x < bottomRight.x(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            grip += qAbs(qGray(pixel) - qGray(face)) >= 24 ? 1 : 0;
        }
    }
    QVERIFY2(grip >= 4, qPrintable(QString::number(grip)));
}

void FrmMainOnDesktopTest::splitterFollowsThePointer_data()
{
    QTest::addColumn<QList<int>>("steps"); // pointer places below the input box's top, pixels
    QTest::addColumn<bool>("opened"); // the window at the size it opens with, else 520 x 320

    QTest::newRow("down in four steps") << QList<int> { 50, 60, 70, 80 } << false;
    QTest::newRow("above the least height and back") << QList<int> { 20, 60, 50, 44 } << false;
    QTest::newRow("below the lowest place and back") << QList<int> { 150, 400, 200, 80 } << false;
    // Opened without settings, the lowest place is above 80 pixels.
    QTest::newRow("as opened") << QList<int> { 52, 61, 71, 80 } << true;
    QTest::newRow("over the preview") << QList<int> { 50, 90, 130, 80 } << false;
}

// Pressed on the bar and moved in steps, the bar's top is where the pointer is after each move,
// as the screen shows it, unless that would take the input box or the output area below their
// least heights: there it stops at the nearest place that leaves them. Released, the input box
// is as high as the bar's last place.
void FrmMainOnDesktopTest::splitterFollowsThePointer()
{
    QFETCH(QList<int>, steps);
    QFETCH(bool, opened);

    WindowFixture f;
    showPlaced(f);
    if (!opened) {
        f.window()->resize(520, 320);
        QTRY_COMPARE(f.window()->size(), QSize(520, 320));
        showPlaced(f);
    }
    if (QByteArray(QTest::currentDataTag()) == "over the preview") {
        if (!engineOnDesktop())
            QSKIP("runs as frmMain.FrmMainOnDesktopTest.Preview");
        QVERIFY(showPreviewPlaced(f));
    }
    SplitterBar* bar = f.pic();
    const QWidget* input = f.txtW();
    const int clientTwips = wholeTwipsY(f.window()->centralWidget()->height());
    const int highest = twipsToPixelRect({ 0, kLeastBoxHeight, 0, 0 }).top();
    const int lowest = twipsToPixelRect({ 0, splitterLayoutTop(INT_MAX, clientTwips), 0, 0 }).top();
    const int inputTop = screenPixel(input, QPoint(0, 0)).y();
    const int column = screenPixel(bar, QPoint(bar->width() / 4, 0)).x();
    const qreal ratio = bar->devicePixelRatioF();
    const QRgb shadow = bar->palette().color(QPalette::Dark).rgb();

    QVERIFY(pointerTo(bar, QPoint(bar->width() / 4, 0)));
    LeftButtonHeld held;
    QVERIFY(held.down());
    QTRY_VERIFY_WITH_TIMEOUT(bar->Dragging(), kWait);
    int shown = 0;
    for (const int below : steps) {
        QVERIFY(xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"),
            QString::number(column), QString::number(inputTop + qRound(below * ratio)) }));
        shown = inputTop + qRound(qBound(highest, below, lowest) * ratio);
        QTRY_COMPARE_WITH_TIMEOUT(screenPixel(bar, QPoint(0, 0)).y(), shown, kWait);
        QCOMPARE(barTopOnScreen(grabScreen(), column, inputTop, shadow), shown);
    }
    QVERIFY(held.release());
    QTRY_VERIFY_WITH_TIMEOUT(!bar->Dragging(), kWait);
    QCOMPARE(screenPixel(bar, QPoint(0, 0)).y(), shown);
    QCOMPARE(screenPixel(input, QPoint(0, input->height())).y(), shown);
    const QRgb face = bar->palette().color(QPalette::Button).rgb();
    QCOMPARE(barTopOnScreen(grabScreen(), column, inputTop, face), shown);
}

void FrmMainOnDesktopTest::splitterStoredBelowClient_data()
{
    QTest::addColumn<int>("dragPixels"); // 0: not dragged

    QTest::newRow("not dragged") << 0;
    QTest::newRow("dragged up") << -40;
}

// Stored low under a maximized window, opened in the normal size: the bar is on view at the
// lowest place a drag reaches, with the strip and the output box below it; the user grabs it
// there, and only a drag changes what is stored.
void FrmMainOnDesktopTest::splitterStoredBelowClient()
{
    QFETCH(int, dragPixels);

    WindowFixture f("[Entiform]\nX=1500\nY=1500\nW=7000\nH=2800\nSplitbar=12000\n");
    showPlaced(f);
    SplitterBar* bar = f.pic();
    const QWidget* client = f.window()->centralWidget();
    const int clientTwips = wholeTwipsY(client->height());
    const int lowest = splitterLayoutTop(12000, clientTwips);
    QTRY_COMPARE(f.window()->bands().pic.Top, lowest);
    QVERIFY2(controlsOffView(f).isEmpty(), qPrintable(controlsOffView(f)));
    int expected = 12000;
    if (dragPixels != 0) {
        QVERIFY(pointerTo(bar, QPoint(80, 0)));
        LeftButtonHeld held;
        QVERIFY(held.down());
        QTRY_VERIFY_WITH_TIMEOUT(bar->Dragging(), kWait);
        QVERIFY(xdotool({ QStringLiteral("mousemove_relative"), QStringLiteral("--sync"),
            QStringLiteral("--"), QStringLiteral("0"),
            QString::number(qRound(dragPixels * bar->devicePixelRatioF())) }));
        QTRY_VERIFY_WITH_TIMEOUT(f.window()->bands().pic.Top < lowest, kWait);
        QVERIFY(held.release());
        QTRY_VERIFY_WITH_TIMEOUT(!bar->Dragging(), kWait);
        expected = f.window()->bands().pic.Top;
        QVERIFY(f.txt()->geometry().top() < client->height()); // the output box is back on view
    }
    f.window()->close();
    QCOMPARE(GetIniInt(QStringLiteral("Entiform"), QStringLiteral("Splitbar"), 0, f.iniPath()),
        expected);
}

void FrmMainOnDesktopTest::qtMenusInJapanese_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("expected"); // without the shortcuts beside them

    QTest::newRow("input box") << QStringLiteral("input box")
                               << QStringList { QStringLiteral("元に戻す(&U)"),
                                      QStringLiteral("やり直す(&R)"),
                                      QStringLiteral("切り取り(&T)"), QStringLiteral("コピー(&C)"),
                                      QStringLiteral("貼り付け(&P)"), QStringLiteral("削除"),
                                      QStringLiteral("すべてを選択") };
    QTest::newRow("scroll bar") << QStringLiteral("scroll bar")
                                << QStringList { QStringLiteral("ここにスクロール"),
                                       QStringLiteral("上端にスクロール"),
                                       QStringLiteral("下端にスクロール"),
                                       QStringLiteral("１ページ戻る"),
                                       QStringLiteral("１ページ進む"),
                                       QStringLiteral("上へスクロール"),
                                       QStringLiteral("下へスクロール") };
}

// Qt's own texts in right-click menus are Japanese: the input box's, a scroll bar's.
void FrmMainOnDesktopTest::qtMenusInJapanese()
{
    QFETCH(QString, where);
    QFETCH(QStringList, expected);

    WindowFixture f;
    f.create()->resize(520, 320);
    showPlaced(f);
    f.txtW()->setText(QStringLiteral("abc"));
    QWidget* target = where == QStringLiteral("input box")
        ? static_cast<QWidget*>(f.txtW()->hText())
        : f.txt()->verticalScrollBar();
    QVERIFY(target && target->isVisible());
    QVERIFY(pointerTo(target, target->rect().center()));
    // Some menus run a loop of their own: read and closed from a timer.
    auto texts = std::make_shared<QStringList>();
    QTimer poll;
    connect(&poll, &QTimer::timeout, &poll, [texts] {
        QMenu* menu = openPopup();
        if (!menu || !menu->isVisible())
            return;
        for (const QString& text : actionTexts(menu))
            texts->append(text.section(u'\t', 0, 0));
        menu->close();
    });
    poll.start(50);
    QVERIFY(xdotool({ QStringLiteral("click"), QStringLiteral("3") }));
    QTRY_VERIFY_WITH_TIMEOUT(!texts->isEmpty(), kWait);
    poll.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!openPopup(), kWait);
    QCOMPARE(*texts, expected);
}

// The output box's right-click menu: copy and select all, as Ctrl+C and Ctrl+A.
void FrmMainOnDesktopTest::outputBoxMenu()
{
    WindowFixture f;
    showPlaced(f);
    f.window()->resize(520, 320);
    QTRY_COMPARE(f.window()->size(), QSize(520, 320));
    showPlaced(f);
    TextBox* txt = f.txt();
    txt->setText(QStringLiteral("&#97;&#98;"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QWidget* view = txt->viewport();

    const auto choose = [&](int index, bool enabled) {
        QVERIFY(pointerTo(view, view->rect().center()));
        QVERIFY(xdotool({ QStringLiteral("click"), QStringLiteral("3") }));
        QTRY_VERIFY_WITH_TIMEOUT(openPopup() && openPopup()->isVisible(), kWait);
        QMenu* menu = openPopup();
        QCOMPARE(actionTexts(menu),
            (QStringList { QStringLiteral("コピー(&C)"), QStringLiteral("すべて選択(&A)") }));
        QList<QAction*> items;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                items.append(action);
        }
        QCOMPARE(items.at(index)->isEnabled(), enabled);
        QVERIFY(pointerTo(menu, menu->actionGeometry(items.at(index)).center()));
        QVERIFY(xdotool({ QStringLiteral("click"), QStringLiteral("1") }));
        if (!enabled)
            QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }));
        QTRY_VERIFY_WITH_TIMEOUT(!openPopup(), kWait);
    };

    choose(0, false); // nothing selected: copy is greyed
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    choose(1, true);
    QCOMPARE(txt->selectedText(), QStringLiteral("&#97;&#98;"));
    choose(0, true);
    QTRY_COMPARE_WITH_TIMEOUT(
        QGuiApplication::clipboard()->text(), QStringLiteral("&#97;&#98;"), kWait);
}

void FrmMainOnDesktopTest::storedRectangle_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QRect>("atScale1"); // outer rectangle, logical pixels
    QTest::addColumn<QRect>("atScale2");

    // The screen is 1600 x 1000 pixels: 800 x 500 at a scale of 2.
    QTest::newRow("fits: as read") << QByteArray("[Entiform]\nX=1500\nY=1500\nW=7000\nH=2800\n")
                                   << QRect(100, 100, 467, 187) << QRect(100, 100, 467, 187);
    QTest::newRow("partly off the left edge: moved")
        << QByteArray("[Entiform]\nX=-1500\nY=1500\nW=7000\nH=2800\n") << QRect(0, 100, 467, 187)
        << QRect(0, 100, 467, 187);
    QTest::newRow("stored at scale 1 near the bottom right")
        << QByteArray("[Entiform]\nX=5985\nY=4200\nW=19200\nH=12360\n")
        << QRect(320, 176, 1280, 824) << QRect(0, 0, 800, 500);
}

// A stored rectangle that fits its screen opens exactly as read; one that does not is moved onto
// the screen, and made smaller only where it is larger than the screen.
void FrmMainOnDesktopTest::storedRectangle()
{
    QFETCH(QByteArray, settings);
    QFETCH(QRect, atScale1);
    QFETCH(QRect, atScale2);

    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    QVERIFY(ratio == 1 || ratio == 2);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(),
        QRect(0, 0, qRound(1600 / ratio), qRound(1000 / ratio)));
    WindowFixture f(settings);
    showPlaced(f);
    const QRect expected = ratio == 2 ? atScale2 : atScale1;
    QTRY_COMPARE_WITH_TIMEOUT(f.window()->frameGeometry(), expected, kWait);
    QTest::qWait(300); // nothing moves it afterwards
    QCOMPARE(f.window()->frameGeometry(), expected);
}

// F6 on a text too long for one picture: the message shows on the desktop and the earlier
// picture stays.
void FrmMainOnDesktopTest::pngTooLarge()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("address.png"));
    {
        QFile earlier(file);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    WindowFixture f;
    showPlaced(f);
    QStringList lines;
    for (int i = 0; i < 4000; ++i)
        lines.append(QStringLiteral("info@example.jp %1").arg(i));
    f.txtW()->setText(lines.join(QStringLiteral("\r\n")));
    QTRY_VERIFY(inTextBox(f));

    auto seen = std::make_shared<QString>();
    QTimer poll;
    connect(&poll, &QTimer::timeout, &poll, [seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        *seen = box->text();
        box->accept();
    });
    poll.start(50);
    QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("F6") }));
    QTRY_VERIFY_WITH_TIMEOUT(!seen->isEmpty(), kWait);
    poll.stop();
    QDir::setCurrent(previous);
    QVERIFY2(seen->contains(QStringLiteral("収まらない")), qPrintable(*seen));
    QVERIFY(seen->contains(QStringLiteral("32767")));
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("earlier"));
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainOnDesktopTest)
#include "FrmMainOnDesktopTest.moc"
