// F1 on an input of 1 MiB (as many lines and as one line) until the output box has painted;
// "文字変換" the first time (engine start included, in a process of its own, on a short input
// and on 1 MiB) and again on 1 MiB, each until the pane holds the text and until the pane has
// painted it (its last paint before it stays still for half a second). Prints the median of
// several runs in milliseconds.
// Usage: f1_bench [runs]   (f1_bench --first short|big: one first preview, for the main run)
#include "AppFonts.h"
#include "PreviewHost.h"
#include "TextBox.h"
#include "WebEngineStartup.h"
#include "frmMain.h"
#include "usrTextW.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace entiform;

namespace {

constexpr qsizetype kInputUnits = 1024 * 1024; // UTF-16 units

// About 1 MiB of mixed text: ASCII and Japanese, as lines of 78 units or as one line.
QString benchInput(bool manyLines)
{
    const QString pattern = QStringLiteral("info@example.jp 山田太郎 <b>&amp;</b> ");
    QString text;
    text.reserve(kInputUnits);
    qsizetype column = 0;
    qsizetype next = 0; // the pattern goes on unbroken across line breaks
    while (text.size() < kInputUnits) {
        if (manyLines && column == 78) {
            text += QStringLiteral("\r\n");
            column = 0;
            continue;
        }
        text += pattern[next++ % pattern.size()];
        ++column;
    }
    text.truncate(kInputUnits);
    return text;
}

class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* target)
        : m_target(target)
    {
        target->installEventFilter(this);
        m_clock.start();
    }
    void reset() { m_painted = false; }
    bool painted() const { return m_painted; }
    // Milliseconds since the watch began, at the last paint.
    double lastPaint() const { return m_lastPaint; }
    double now() const { return static_cast<double>(m_clock.nsecsElapsed()) / 1e6; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target && event->type() == QEvent::Paint) {
            m_painted = true;
            m_lastPaint = now();
        }
        return false;
    }

private:
    QWidget* m_target;
    bool m_painted = false;
    QElapsedTimer m_clock;
    double m_lastPaint = 0;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

void keyUp(frmMain& window, Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &window, key);
}

// The pane's body as the engine serializes it, or nothing when it does not answer in time. The
// event loop runs without pauses meanwhile, as it does for a user.
std::optional<QString> bodyNow(PreviewHost* wb)
{
    auto body = std::make_shared<std::optional<QString>>();
    QEventLoop loop;
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    wb->readBodyHtml([body, &loop](const QString& html) {
        *body = html;
        loop.quit();
    });
    if (!body->has_value())
        loop.exec();
    return *body;
}

bool waitForBodySize(PreviewHost* wb, qsizetype atLeast, qsizetype atMost)
{
    return QTest::qWaitFor(
        [wb, atLeast, atMost] {
            const std::optional<QString> body = bodyNow(wb);
            return body && body->size() >= atLeast && body->size() <= atMost;
        },
        60000);
}

// The pane's own drawing surface: the web view's render widget.
QWidget* paneSurface(PreviewHost* wb)
{
    for (QWidget* child : wb->findChildren<QWidget*>())
        if (child->inherits("QQuickWidget"))
            return child;
    return nullptr;
}

struct PreviewTimes {
    double held = -1; // until a read of the body gives the new text
    double painted = -1; // until the pane's last paint before half a second without one
};

// 文字変換 from its key, with the input of inputUnits units in the input box.
PreviewTimes measurePreview(frmMain& window, PreviewHost* wb, qsizetype inputUnits)
{
    QElapsedTimer t;
    t.start();
    keyUp(window, Qt::Key_F3);
    QWidget* surface = nullptr;
    if (!QTest::qWaitFor([&] { return (surface = paneSurface(wb)) != nullptr; }, 60000))
        return {};
    PaintWatch watch(surface);
    const double watchStart = ms(t);
    const std::optional<QString> body = bodyNow(wb);
    if (!body || body->size() < inputUnits / 2)
        return {};
    PreviewTimes times;
    times.held = ms(t);
    // The frames settle: wait until no paint has come for half a second.
    while (!watch.painted() || watch.now() - watch.lastPaint() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    times.painted = watchStart + watch.lastPaint();
    return times;
}

// One first preview: a short input or 1 MiB, in a fresh process.
int firstPreview(frmMain& window, usrTextW* txtW, PreviewHost* wb, bool big)
{
    const QString input = big ? benchInput(true) : QStringLiteral("&#12354;&#x3042;");
    txtW->setText(input);
    const PreviewTimes times = measurePreview(window, wb, big ? input.size() : 2);
    if (times.held < 0)
        return 1;
    std::printf("first 文字変換 (engine start) on %-8s %8.1f ms until the pane holds the text, "
                "%.1f ms until it has painted it\n",
        big ? "1 MiB" : "2 chars", times.held, times.painted);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    prepareDeferredWebEngine();
    QApplication app(argc, argv);
    setUpApplicationFonts();
    QTemporaryDir folder;
    frmMain window(
        frmMain::Options { folder.path(), folder.filePath(QStringLiteral("setting.ini")) });
    window.resize(800, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* txtW = window.findChild<usrTextW*>(QStringLiteral("txtW"));
    auto* txt = window.findChild<TextBox*>(QStringLiteral("txt"));
    auto* wb = window.findChild<PreviewHost*>(QStringLiteral("wb"));
    if (argc > 2 && QByteArray(argv[1]) == "--first")
        return firstPreview(window, txtW, wb, QByteArray(argv[2]) == "big");
    PaintWatch watch(txt->viewport());
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    for (bool manyLines : { true, false }) {
        const QString input = benchInput(manyLines);
        txtW->setText(input);
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            txt->setText(QString());
            QCoreApplication::processEvents();
            watch.reset();
            QElapsedTimer t;
            t.start();
            keyUp(window, Qt::Key_F1);
            while (!watch.painted())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            times.push_back(ms(t));
        }
        std::printf("F1 on 1 MiB, %-10s %8.1f ms (output %lld units)\n",
            manyLines ? "many lines" : "one line", median(times),
            static_cast<long long>(txt->Text().size()));
    }

    // The first previews, each in a process of its own that starts the engine.
    std::fflush(stdout);
    for (const char* size : { "short", "big" }) {
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--first"), QString::fromLatin1(size) });
        if (!first.waitForFinished(300000) || first.exitCode() != 0)
            std::printf("first 文字変換 (%s) failed\n", size);
    }

    // Later ones on 1 MiB, in this process with the engine started by a short preview.
    txtW->setText(QStringLiteral("x"));
    keyUp(window, Qt::Key_F3);
    if (!waitForBodySize(wb, 1, 1))
        return 1;
    const QString big = benchInput(true);
    txtW->setText(big);
    std::vector<double> held, painted;
    for (int i = 0; i < runs; ++i) {
        wb->setBodyHtml(QString()); // empties the body in the same page (a clear may renew it)
        if (!waitForBodySize(wb, 0, 0))
            return 1;
        const PreviewTimes times = measurePreview(window, wb, big.size());
        if (times.held < 0)
            return 1;
        held.push_back(times.held);
        painted.push_back(times.painted);
    }
    std::printf("later 文字変換 on 1 MiB        %8.1f ms until the pane holds the text, %.1f ms "
                "until it has painted it\n",
        median(held), median(painted));
    window.close();
    return 0;
}
