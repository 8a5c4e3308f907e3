// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The first preview on a real X server, and fresh pages of the pane: the window keeps its native
// window, the keyboard and its maximized state. Keys come from the X server (xdotool), as a
// user's do.
#include "PaneAccess.h"
#include "WindowFixture.h"
#include "WindowTestMain.h"

#include "PreviewHost.h"
#include "PreviewPane.h"
#include "TextBox.h"
#include "usrTextW.h"

#include <QAction>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

using namespace entiform;

namespace {

constexpr int kWait = 20000; // the engine may start slowly on a loaded machine

// Runs xdotool with the arguments; its output, trimmed.
QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        qWarning("xdotool %s failed", qPrintable(arguments.join(u' ')));
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// The X window that has the keyboard focus.
WId focusedXWindow() { return xdotool({ QStringLiteral("getwindowfocus") }).toULongLong(); }

// The preview is on view and its document holds the input.
bool previewLoaded(const WindowFixture& f)
{
    return QTest::qWaitFor([&f] { return f.wb()->hasDocument(); }, kWait);
}

// Notes a paint of the widget it watches.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
        widget->update();
    }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_seen = m_seen || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool m_seen = false;
};

// The engine's own widget (its render widget inside the pane's view) is shown and has painted.
bool enginePainted(const WindowFixture& f)
{
    QWidget* surface = nullptr;
    const auto find = [&] {
        for (QWidget* child : f.wb()->findChildren<QWidget*>())
            if (child->inherits("QQuickWidget") && child->isVisible())
                surface = child;
        return surface != nullptr;
    };
    if (!QTest::qWaitFor(find, kWait))
        return false;
    auto* paint = new PaintSeen(surface);
    const bool painted = QTest::qWaitFor([paint] { return paint->seen(); }, kWait);
    delete paint;
    return painted;
}

} // namespace

class FrmMainDesktopPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keyboardStaysAfterFirstPreview();
    void maximizedStateSurvivesFirstPreview();
    void freshPageAfterClearKeepsTheWindow();
    void freshPageAfterHideKeepsTheWindow();
};

void FrmMainDesktopPreviewTest::initTestCase()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: run under tests/support/desktop-session.sh");
}

void FrmMainDesktopPreviewTest::keyboardStaysAfterFirstPreview()
{
    WindowFixture f;
    f.show();
    const WId window = f.window()->winId();
    QTRY_COMPARE_WITH_TIMEOUT(focusedXWindow(), window, kWait);
    xdotool({ QStringLiteral("type"), QStringLiteral("abc") });
    QTRY_COMPARE(f.txtW()->Text(), QStringLiteral("abc"));

    xdotool({ QStringLiteral("key"), QStringLiteral("F3") });
    QTRY_VERIFY(!f.wb()->isHidden());
    QVERIFY(previewLoaded(f));
    QVERIFY(enginePainted(f));
    QCOMPARE(f.window()->winId(), window);
    QCOMPARE(focusedXWindow(), window);
    QVERIFY(f.window()->isActiveWindow());
    QVERIFY(f.txtW()->isAncestorOf(QApplication::focusWidget()));

    xdotool({ QStringLiteral("type"), QStringLiteral("XYZ") });
    xdotool({ QStringLiteral("key"), QStringLiteral("F1") });
    QTRY_COMPARE(f.txt()->Text(), QStringLiteral("&#97;&#98;&#99;&#88;&#89;&#90;"));
    QCOMPARE(f.txtW()->Text(), QStringLiteral("abcXYZ"));
    QCOMPARE(f.window()->winId(), window);
}

void FrmMainDesktopPreviewTest::maximizedStateSurvivesFirstPreview()
{
    const QByteArray stored = "[Entiform]\r\nX=4500\r\nY=3000\r\nW=7000\r\nH=2800\r\n";
    WindowFixture f(stored);
    f.show();
    f.window()->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY_WITH_TIMEOUT(f.window()->isMaximized(), kWait);
    const QSize screen = f.window()->screen()->availableGeometry().size();
    QTRY_VERIFY_WITH_TIMEOUT(f.window()->frameGeometry().width() >= screen.width() - 2, kWait);
    const WId window = f.window()->winId();
    QTRY_COMPARE_WITH_TIMEOUT(focusedXWindow(), window, kWait);

    xdotool({ QStringLiteral("type"), QStringLiteral("x") });
    QTRY_COMPARE(f.txtW()->Text(), QStringLiteral("x"));
    xdotool({ QStringLiteral("key"), QStringLiteral("F3") });
    QVERIFY(previewLoaded(f));
    QVERIFY(enginePainted(f));
    QCOMPARE(f.window()->winId(), window);
    QVERIFY(f.window()->isMaximized());

    f.item(QStringLiteral("mnuFileItem99"))->trigger();
    QTRY_VERIFY(!f.window()->isVisible());
    // Closed while maximized: the normal geometry is kept as it was.
    const QByteArray written = f.iniBytes();
    for (const QByteArray line : { "X=4500\r\n", "Y=3000\r\n", "W=7000\r\n", "H=2800\r\n" })
        QVERIFY2(written.contains(line), written.constData());
}

// "クリア" after a large preview gives the pane a new page, and the view a new widget for it.
void FrmMainDesktopPreviewTest::freshPageAfterClearKeepsTheWindow()
{
    WindowFixture f;
    f.show();
    const WId window = f.window()->winId();
    QTRY_COMPARE_WITH_TIMEOUT(focusedXWindow(), window, kWait);
    f.txtW()->setText(QString(qsizetype(2) << 20, u'x'));
    xdotool({ QStringLiteral("key"), QStringLiteral("F3") });
    QVERIFY(previewLoaded(f));
    xdotool({ QStringLiteral("key"), QStringLiteral("F5") });
    QTRY_COMPARE(f.txtW()->Text(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(f.wb()->hasDocument(), kWait);
    QVERIFY(enginePainted(f));
    QCOMPARE(f.window()->winId(), window);
    QCOMPARE(focusedXWindow(), window);
    xdotool({ QStringLiteral("type"), QStringLiteral("ok") });
    QTRY_COMPARE(f.txtW()->Text(), QStringLiteral("ok"));
}

// While an assistive technology listens, "10進変換" lets the hidden pane's page go; "文字変換"
// then shows the text in the fresh page, in the same window, with the keyboard kept.
void FrmMainDesktopPreviewTest::freshPageAfterHideKeepsTheWindow()
{
    WindowFixture f;
    f.show();
    const WId window = f.window()->winId();
    QTRY_COMPARE_WITH_TIMEOUT(focusedXWindow(), window, kWait);
    xdotool({ QStringLiteral("type"), QStringLiteral("ab") });
    QTRY_COMPARE(f.txtW()->Text(), QStringLiteral("ab"));
    xdotool({ QStringLiteral("key"), QStringLiteral("F3") });
    QVERIFY(previewLoaded(f));
    QVERIFY(paneOf(f));
    paneOf(f)->setReleaseOnEveryHide(true);
    const QPointer<QWebEnginePage> page = paneOf(f)->view()->page();

    xdotool({ QStringLiteral("key"), QStringLiteral("F1") });
    QTRY_VERIFY_WITH_TIMEOUT(!page, kWait);
    QVERIFY(previewLoaded(f));
    xdotool({ QStringLiteral("key"), QStringLiteral("F3") });
    QTRY_VERIFY(!f.wb()->isHidden());
    QVERIFY(enginePainted(f));
    QCOMPARE(f.window()->winId(), window);
    QCOMPARE(focusedXWindow(), window);
    xdotool({ QStringLiteral("type"), QStringLiteral("c") });
    QTRY_COMPARE(f.txtW()->Text(), QStringLiteral("abc"));
}

ENTIFORM_WINDOW_TEST_MAIN(FrmMainDesktopPreviewTest)
#include "FrmMainDesktopPreviewTest.moc"
