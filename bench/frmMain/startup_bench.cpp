// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Start-up to the first painted window and resident memory after start-up: the program beside a
// bare QMainWindow with one QPlainTextEdit, alternately, each in a fresh process. Wall time is
// measured from the process's start to its report of the first paint.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Starts two sibling executables as child processes and compares their medians. Each child is
// expected to print one line of two numbers, microseconds and KiB, which runOnce converts to ms
// and MiB beside a wall time of its own. After one unrecorded run of each program, main fills
// pairs of vectors, index 0 for bare and 1 for entiform. A measured run that fails ends the
// benchmark with exit code 1.
struct Run {
    double wallMs = 0;
    double mainMs = 0;
    double rssMiB = 0;
};

bool runOnce(const QString& program, Run& run)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QByteArray out;
    while (!out.contains('\n') && process.waitForReadyRead(60000))
        out += process.readAllStandardOutput();
    // Taken once the line break has arrived and before the wait for the exit, so the child's
    // shutdown is not counted.
    run.wallMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return false;
    out += process.readAllStandardOutput();
    const QList<QByteArray> fields = out.trimmed().split(' ');
    if (fields.size() < 2)
        return false;
    // A line "123456 81920" becomes 123.456 ms and 80 MiB.
    run.mainMs = fields[0].toDouble() / 1000.0;
    run.rssMiB = fields[1].toDouble() / 1024.0;
    return true;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper middle
// value: the third smallest of four.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const QDir here(QCoreApplication::applicationDirPath());
    const QString bare = here.filePath(QStringLiteral("startup_bare"));
    const QString entiform = here.filePath(QStringLiteral("startup_entiform"));

    std::vector<double> wall[2], inMain[2], rss[2];
    Run warm;
    runOnce(bare, warm); // page cache warm for both
    runOnce(entiform, warm);
    for (int i = 0; i < rounds; ++i) {
        // Alternating within a round spreads slow changes in the machine's load over both
        // programs.
        for (int which = 0; which < 2; ++which) {
            Run run;
            if (!runOnce(which == 0 ? bare : entiform, run)) {
                std::fprintf(stderr, "run failed\n");
                return 1;
            }
            wall[which].push_back(run.wallMs);
            inMain[which].push_back(run.mainMs);
            rss[which].push_back(run.rssMiB);
        }
    }
    std::printf("medians of %d runs each (platform %s)\n", rounds,
        qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")).toUtf8().constData());
    std::printf("%-28s %10s %10s %8s\n", "", "bare", "entiform", "ratio");
    const auto row
        = [](const char* name, const std::vector<double>& a, const std::vector<double>& b) {
              const double ma = median(a), mb = median(b);
              // A ratio above 1 means entiform took more; a zero bare median prints 0 instead of
              // dividing.
              std::printf("%-28s %10.1f %10.1f %8.2f\n", name, ma, mb, ma > 0 ? mb / ma : 0.0);
          };
    row("start to first paint, ms", wall[0], wall[1]);
    row("main() to first paint, ms", inMain[0], inMain[1]);
    row("resident after start, MiB", rss[0], rss[1]);
    return 0;
}
