// F1 on an input of 1 MiB (as many lines and as one line) until the output box has painted,
// "文字変換" the first time (engine start included) and again on 1 MiB until the pane holds the
// text. Prints the median of several runs in milliseconds.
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
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr qsizetype kInputUnits = 1024 * 1024; // UTF-16 units

// About 1 MiB of mixed text: ASCII and Japanese, as lines of 78 units or as one line.
QString Input(bool manyLines)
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
    }
    void reset() { m_painted = false; }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target && event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget* m_target;
    bool m_painted = false;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

void KeyUp(frmMain& window, Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &window, key);
}

// The pane's body as the engine serializes it, or nothing when it does not answer in time. The
// event loop runs without pauses meanwhile, as it does for a user.
std::optional<QString> BodyNow(PreviewHost* wb)
{
    auto body = std::make_shared<std::optional<QString>>();
    QEventLoop loop;
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    wb->ReadBodyHtml([body, &loop](const QString& html) {
        *body = html;
        loop.quit();
    });
    if (!body->has_value())
        loop.exec();
    return *body;
}

bool WaitForBodySize(PreviewHost* wb, qsizetype atLeast, qsizetype atMost)
{
    return QTest::qWaitFor(
        [wb, atLeast, atMost] {
            const std::optional<QString> body = BodyNow(wb);
            return body && body->size() >= atLeast && body->size() <= atMost;
        },
        60000);
}

} // namespace

int main(int argc, char** argv)
{
    PrepareDeferredWebEngine();
    QApplication app(argc, argv);
    SetUpApplicationFonts();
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
    PaintWatch watch(txt->viewport());
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    for (bool manyLines : { true, false }) {
        const QString input = Input(manyLines);
        txtW->setText(input);
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            txt->setText(QString());
            QCoreApplication::processEvents();
            watch.reset();
            QElapsedTimer t;
            t.start();
            KeyUp(window, Qt::Key_F1);
            while (!watch.painted())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            times.push_back(Ms(t));
        }
        std::printf("F1 on 1 MiB, %-10s %8.1f ms (output %lld units)\n",
            manyLines ? "many lines" : "one line", Median(times),
            static_cast<long long>(txt->Text().size()));
    }

    // The first preview starts the engine.
    txtW->setText(QStringLiteral("&#12354;&#x3042;"));
    QElapsedTimer first;
    first.start();
    KeyUp(window, Qt::Key_F3);
    const bool firstOk = WaitForBodySize(wb, 2, 2);
    std::printf(
        "first 文字変換 (engine start) %8.1f ms%s\n", Ms(first), firstOk ? "" : " (no body)");

    // A later one on 1 MiB: from the key until a read issued right after it returns the new
    // body, less the time such a read alone takes.
    const QString big = Input(true);
    txtW->setText(big);
    std::vector<double> later, reads, settled;
    for (int i = 0; i < runs; ++i) {
        wb->SetBodyHtml(QString()); // empties the body in the same page (a clear may renew it)
        if (!WaitForBodySize(wb, 0, 0))
            return 1;
        QElapsedTimer t;
        t.start();
        KeyUp(window, Qt::Key_F3);
        const std::optional<QString> body = BodyNow(wb);
        const double shown = Ms(t);
        if (!body || body->size() < big.size() / 2)
            return 1;
        t.restart();
        (void)BodyNow(wb); // waits for the engine to finish with the new document
        const double settle = Ms(t);
        t.restart();
        (void)BodyNow(wb);
        reads.push_back(Ms(t));
        later.push_back(shown);
        settled.push_back(shown + settle - reads.back());
    }
    std::printf("later 文字変換 on 1 MiB        %8.1f ms until read back, %.1f ms until the engine "
                "is idle again (a read alone %.1f ms)\n",
        Median(later), Median(settled), Median(reads));
    window.close();
    return 0;
}
