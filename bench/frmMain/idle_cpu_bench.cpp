// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
//
// Processor time of the idle window, the caret blinking in the input box, for texts of different
// shapes; beside it a bare QPlainTextEdit holding the same text, in the same run.
// Usage: idle_cpu_bench [SECONDS]   (run it under tests/support/desktop-session.sh for xcb)
#include "BenchTexts.h"
#include "frmMain.h"
#include "usrTextW.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

using namespace entiform;

namespace {

constexpr qsizetype kMiB = 1024 * 1024;

// User and system time of this process so far, in seconds (fields 14 and 15 of /proc/self/stat).
double processorSeconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Percent of one core used while the event loop runs idle for the given time.
double idlePercent(int seconds)
{
    QTest::qWait(1000); // settle: layout, first paints
    const double before = processorSeconds();
    QElapsedTimer clock;
    clock.start();
    // An event loop that sleeps until something happens (QTest::qWait polls).
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return 100.0 * (processorSeconds() - before) / (double(clock.nsecsElapsed()) / 1e9);
}

double entiformIdle(const QString& content, int seconds)
{
    QTemporaryDir dir;
    frmMain window(frmMain::Options { dir.path(), dir.filePath(QStringLiteral("setting.ini")) });
    window.resize(800, 500);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("window not active");
    auto* box = window.findChild<usrTextW*>(QStringLiteral("txtW"));
    box->setText(content);
    box->setFocus();
    return idlePercent(seconds);
}

double bareIdle(const QString& content, int seconds)
{
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(800, 300);
    edit.show();
    edit.activateWindow();
    if (!QTest::qWaitForWindowActive(&edit))
        qWarning("window not active");
    edit.setPlainText(content);
    edit.setFocus();
    return idlePercent(seconds);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    if (argc > 2)
        QApplication::setCursorFlashTime(atoi(argv[2]));
    std::printf("idle processor time, %% of one core over %d s (platform %s, caret flash %d ms)\n",
        seconds, qPrintable(QGuiApplication::platformName()), QApplication::cursorFlashTime());
    const struct {
        const char* name;
        QString content;
    } cases[] = {
        { "empty", QString() },
        { "1 MiB in lines", manyLines(kMiB) },
        { "1 MiB on one line", singleLine(kMiB) },
    };
    for (const auto& c : cases) {
        const double ours = entiformIdle(c.content, seconds);
        const double bare = bareIdle(c.content, seconds);
        std::printf("%-22s entiform %6.2f %%   bare QPlainTextEdit %6.2f %%\n", c.name, ours, bare);
        std::fflush(stdout);
    }
    return 0;
}
