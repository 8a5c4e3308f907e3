// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// F1 on an input of 1 MiB (as many lines and as one line) until the output box has painted;
// "文字変換" the first time (engine start included, in a process of its own, on a short input
// and on 1 MiB of each kind of text) and again on 1 MiB, each until the pane holds the text and,
// on an X server, until the screen shows the pane's last change (the server's pixels, read
// until they stay the same for half a second). Prints the median of several runs in ms.
// Then "文字変換" after "10進変換" has hidden the pane, at once and once the pane is idle again.
// Usage: f1_bench [runs]   (f1_bench --first short|KIND: one first preview, for the main run;
// f1_bench --reshow [runs]: only the previews after 10進変換)
#include "AppFonts.h"
#include "PreviewHost.h"
#include "ScreenWatch.h"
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
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace entiform;
using namespace std::chrono_literals;

namespace {

constexpr qsizetype kInputUnits = 1024 * 1024; // UTF-16 units

// The texts measured, each repeated to 1 MiB: what F1 encodes, and what the preview shows.
struct InputKind {
    const char* name;
    const char16_t* pattern;
};

constexpr InputKind kInputKinds[] = {
    { "japanese", u"info@example.jp 山田太郎 <b>&amp;</b> " },
    { "ascii", u"info@example.jp Yamada Taro <b>&amp;</b> " },
    { "emoji", u"info@example.jp \U0001F600 Taro <b>&amp;</b> " },
    { "mixed", u"info@example.jp 山田太郎 \U0001F600\U0001F389 <a href=\"mailto:a@b\">a</a> " },
    { "references", u"&#105;&#110;&#102;&#111;&#64;&#12354;&#x3042;&#x5C71;&#23665; " },
};

QString patternOf(QByteArrayView name)
{
    for (const InputKind& kind : kInputKinds)
        if (name == kind.name)
            return QString::fromUtf16(kind.pattern);
    return {};
}

// About 1 MiB of the pattern, as lines of 78 units or as one line.
QString benchInput(const QString& pattern, bool manyLines)
{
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

// Waits until the engine has laid out the pane's document (fonts found, lines broken): a
// script that asks for the body's height is answered after that.
bool laidOut(PreviewHost* wb)
{
    auto* view = wb->findChild<QWebEngineView*>();
    if (!view)
        return false;
    bool answered = false;
    view->page()->runJavaScript(QStringLiteral("document.body ? document.body.offsetHeight : 0"),
        QWebEngineScript::ApplicationWorld, [&answered](const QVariant&) { answered = true; });
    return QTest::qWaitFor([&answered] { return answered; }, 120000);
}

struct PreviewTimes {
    double held = -1; // until a read of the body gives the new text
    double shown = -1; // until the X server shows the pane's last change (half a second still)
};

// The pane's place on the screen, in the screen's pixels.
QRect screenRect(QWidget* widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return QRect(qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
        qRound(rect.height() * ratio));
}

// 文字変換 from its key, with the input of inputUnits units in the input box.
PreviewTimes measurePreview(frmMain& window, PreviewHost* wb, qsizetype inputUnits)
{
    auto* txt = window.findChild<TextBox*>(QStringLiteral("txt"));
    const ScreenWatch watch(screenRect(txt)); // the pane takes the output box's place
    const ScreenWatch::Clock::time_point start = ScreenWatch::Clock::now();
    const auto since = [start](ScreenWatch::Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - start).count();
    };
    keyUp(window, Qt::Key_F3);
    const std::optional<QString> body = bodyNow(wb);
    if (!body || body->size() < inputUnits)
        return {};
    PreviewTimes times;
    times.held = since(ScreenWatch::Clock::now());
    if (!watch.valid() || !laidOut(wb))
        return times;
    // The frames settle: wait until the screen has not changed for a second, counted from the
    // moment the engine had laid the text out at the earliest.
    const ScreenWatch::Clock::time_point laidOutAt = ScreenWatch::Clock::now();
    QElapsedTimer limit;
    limit.start();
    while (ScreenWatch::Clock::now() - std::max(laidOutAt, watch.lastChange()) < 1s) {
        if (limit.hasExpired(120000))
            return {};
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    times.shown = since(watch.lastChange());
    return times;
}

void printTimes(const char* what, double held, double shown)
{
    std::printf("%-44s %8.1f ms until the pane holds the text", what, held);
    if (shown >= 0)
        std::printf(", %8.1f ms until the screen shows it", shown);
    std::printf("\n");
}

// One first preview of a short text or of 1 MiB of a kind, in a fresh process.
int firstPreview(frmMain& window, usrTextW* txtW, PreviewHost* wb, QByteArrayView kind)
{
    const bool big = kind != "short";
    const QString input
        = big ? benchInput(patternOf(kind), true) : QStringLiteral("&#12354;&#x3042;");
    txtW->setText(input);
    const PreviewTimes times = measurePreview(window, wb, big ? input.size() / 8 : 2);
    if (times.held < 0)
        return 1;
    const QByteArray what = "first 文字変換 (engine start), "
        + (big ? QByteArray(kind.data(), kind.size()) + " 1 MiB" : QByteArray("2 chars"));
    printTimes(what.constData(), times.held, times.shown);
    return 0;
}

// 文字変換 again after 10進変換 has hidden the pane, on a short text and on 1 MiB: pressed at
// once (once the window has handled the events that F1 posted), and once the pane has settled
// (its document loaded and answering). Run with an assistive technology on the bus as well
// (desktop-session.sh --accessibility): the hidden pane then takes a fresh page.
int reshows(frmMain& window, usrTextW* txtW, PreviewHost* wb, int runs)
{
    struct Reshow {
        const char* name;
        QString input;
        qsizetype bodyUnits; // the least body that counts as the text shown
    };
    const QString references = benchInput(patternOf("references"), true);
    const QString japanese = benchInput(patternOf("japanese"), true);
    const Reshow cases[] = {
        { "2 chars", QStringLiteral("&#12354;&#x3042;"), 2 },
        { "references 1 MiB", references, references.size() / 8 },
        { "japanese 1 MiB", japanese, japanese.size() / 8 },
    };
    for (const Reshow& c : cases) {
        txtW->setText(c.input);
        keyUp(window, Qt::Key_F3);
        if (!waitForBodySize(wb, c.bodyUnits, c.input.size()))
            return 1;
        for (bool settled : { false, true }) {
            std::vector<double> held, shown;
            for (int i = 0; i < runs; ++i) {
                keyUp(window, Qt::Key_F1);
                QCoreApplication::processEvents(); // what the window does after the key
                if (settled
                    && !(QTest::qWaitFor([wb] { return wb->hasDocument(); }, 60000) && laidOut(wb)))
                    return 1;
                const PreviewTimes times = measurePreview(window, wb, c.bodyUnits);
                if (times.held < 0)
                    return 1;
                held.push_back(times.held);
                shown.push_back(times.shown);
            }
            const QByteArray what
                = QByteArray("文字変換 after 10進変換") + (settled ? ", idle" : "") + ", " + c.name;
            printTimes(what.constData(), median(held), median(shown));
        }
    }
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
        return firstPreview(window, txtW, wb, QByteArrayView(argv[2]));
    if (argc > 1 && QByteArray(argv[1]) == "--reshow")
        return reshows(window, txtW, wb, argc > 2 ? std::max(1, std::atoi(argv[2])) : 7);
    PaintWatch watch(txt->viewport());
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    for (bool manyLines : { true, false }) {
        const QString input = benchInput(patternOf("japanese"), manyLines);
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
    QByteArrayList firsts { "short" };
    for (const InputKind& kind : kInputKinds)
        firsts += kind.name;
    for (const QByteArray& kind : firsts) {
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--first"), QString::fromLatin1(kind) });
        if (!first.waitForFinished(300000) || first.exitCode() != 0)
            std::printf("first 文字変換 (%s) failed\n", kind.constData());
    }

    // Later ones on 1 MiB, in this process with the engine started by a short preview.
    txtW->setText(QStringLiteral("x"));
    keyUp(window, Qt::Key_F3);
    if (!waitForBodySize(wb, 1, 1))
        return 1;
    for (const char* kind : { "references", "japanese", "emoji" }) {
        const QString big = benchInput(patternOf(kind), true);
        txtW->setText(big);
        std::vector<double> held, shown;
        for (int i = 0; i < runs; ++i) {
            wb->setBodyHtml(QString()); // empties the body in the same page (a clear may renew it)
            if (!waitForBodySize(wb, 0, 0))
                return 1;
            const PreviewTimes times = measurePreview(window, wb, big.size() / 8);
            if (times.held < 0)
                return 1;
            held.push_back(times.held);
            shown.push_back(times.shown);
        }
        const QByteArray what = "later 文字変換, " + QByteArray(kind) + " 1 MiB";
        printTimes(what.constData(), median(held), median(shown));
    }
    const int status = reshows(window, txtW, wb, runs);
    window.close();
    return status;
}
