// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// setText plus the first paint of the output box against a QPlainTextEdit, on encoded text.
#include "TextBox.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace entiform;
using namespace Qt::StringLiterals;

namespace {

// Measures TextBox taking in, painting, scrolling and rewrapping large texts, with QPlainTextEdit
// and a bare scan for line feeds as yardsticks. The benchmark argument is a size in units of 1024
// * 1024 UTF-16 code units, and a flag bound at registration picks one line or many. The functions
// fetch their text from cachedText, and those with a widget show it before the timed loop starts.
// Clearing between iterations happens while the timer is paused.
constexpr qsizetype kMiB = 1024 * 1024;
const QSize kBoxSize(800, 400);

// Decimal references of a mix of Japanese and ASCII, as one line or in lines of about 80.
QString referenceText(qsizetype units, bool manyLines)
{
    QString text;
    // The loop overshoots by at most 9 units (an 8-unit reference plus CR LF, begun one unit
    // short), so the spare 16 avoid a reallocation.
    text.reserve(units + 16);
    for (int i = 0; text.size() < units; ++i) {
        // Every third character is a letter, the others lie in 0x3041 to 0x3096: i = 0 gives
        // "&#97;", i = 1 gives 12353 + 7, so "&#12360;".
        const int codePoint = i % 3 == 0 ? 'a' + i % 26 : 0x3041 + (i * 7) % 86;
        text += u"&#"_s + QString::number(codePoint) + u';';
        if (manyLines && i % 10 == 9)
            text += u"\r\n"_s;
    }
    // Makes the length exact, which can cut the last reference short.
    text.truncate(units);
    return text;
}

// Keeps one text, the latest asked for. The library may call a benchmark function several times
// for one argument, and those calls then skip the rebuild. The returned reference shows the new
// text after a call with other arguments, so don't hold it across one.
const QString& cachedText(qsizetype units, bool manyLines)
{
    static QString text;
    static qsizetype cachedUnits = -1;
    static bool cachedLines = false;
    if (cachedUnits != units || cachedLines != manyLines) {
        // Lets go of the old text first, so that this cache does not hold two large texts while
        // the new one is built.
        text = QString();
        text = referenceText(units, manyLines);
        cachedUnits = units;
        cachedLines = manyLines;
    }
    return text;
}

template <typename Widget> void showWidget(Widget& widget)
{
    widget.resize(kBoxSize);
    widget.show();
    // Waiting here keeps the window's first exposure out of the timed loops.
    if (!QTest::qWaitForWindowExposed(&widget))
        qFatal("window not exposed");
}

void setLabel(benchmark::State& state, bool manyLines)
{
    state.SetLabel(QStringLiteral("%1 MiB, %2")
                       .arg(state.range(0))
                       .arg(manyLines ? u"many lines"_s : u"one line"_s)
                       .toStdString());
}

void textBoxSetAndPaint(benchmark::State& state, bool manyLines)
{
    const QString& text = cachedText(state.range(0) * kMiB, manyLines);
    TextBox box;
    showWidget(box);
    qsizetype rows = 0;
    for (auto _ : state) {
        box.setText(text);
        // grab() renders into a pixmap before it returns, so painting falls inside the timing
        // without an event loop.
        benchmark::DoNotOptimize(box.grab());
        state.PauseTiming();
        // Read before the box is emptied, as the count belongs to the text just painted.
        rows = box.rowCount();
        box.setText(QString());
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    setLabel(state, manyLines);
}

void plainTextEditSetAndPaint(benchmark::State& state)
{
    const QString& text = cachedText(state.range(0) * kMiB, false);
    QPlainTextEdit edit;
    edit.setReadOnly(true);
    edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaking at any character, in the font of a default TextBox, keeps the wrapping work
    // comparable.
    edit.setWordWrapMode(QTextOption::WrapAnywhere);
    edit.setFont(TextBox().font());
    showWidget(edit);
    for (auto _ : state) {
        edit.setPlainText(text);
        benchmark::DoNotOptimize(edit.grab());
        state.PauseTiming();
        edit.clear();
        state.ResumeTiming();
    }
    setLabel(state, false);
}

// What the line index cannot beat: one pass that counts line feeds.
void scanOnly(benchmark::State& state, bool manyLines)
{
    const QString& text = cachedText(state.range(0) * kMiB, manyLines);
    for (auto _ : state)
        benchmark::DoNotOptimize(QStringView(text).count(u'\n'));
    setLabel(state, manyLines);
}

// A repaint in the middle of the text after scrolling: independent of its length.
void textBoxScrollAndPaint(benchmark::State& state, bool manyLines)
{
    TextBox box;
    showWidget(box);
    box.setText(cachedText(state.range(0) * kMiB, manyLines));
    QScrollBar* bar = box.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // Alternates between the middle and one page below, so the position changes each time:
        // with maximum 1000 and page step 20, 500 and 520.
        bar->setValue(bar->maximum() / 2 + (step++ % 2) * bar->pageStep());
        benchmark::DoNotOptimize(box.viewport()->grab());
    }
    setLabel(state, manyLines);
}

// Rewrapping on a resize: rebuilds the row index, then paints.
void textBoxResize(benchmark::State& state, bool manyLines)
{
    TextBox box;
    showWidget(box);
    box.setText(cachedText(state.range(0) * kMiB, manyLines));
    int step = 0;
    for (auto _ : state) {
        // Widths run 800, 600, 800 and so on; the height stays the same.
        box.resize(kBoxSize.width() - (step++ % 2) * 200, kBoxSize.height());
        benchmark::DoNotOptimize(box.grab());
    }
    setLabel(state, manyLines);
}

} // namespace

BENCHMARK_CAPTURE(scanOnly, one_line, false)
    ->Arg(1)
    ->Arg(7)
    ->Arg(70)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanOnly, many_lines, true)
    ->Arg(1)
    ->Arg(7)
    ->Arg(70)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(textBoxSetAndPaint, one_line, false)
    ->Arg(1)
    ->Arg(7)
    ->Arg(70)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(textBoxSetAndPaint, many_lines, true)
    ->Arg(1)
    ->Arg(7)
    ->Arg(70)
    ->Unit(benchmark::kMillisecond);
// Fixed at two iterations instead of letting the library choose the count.
BENCHMARK(plainTextEditSetAndPaint)->Arg(1)->Arg(7)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(textBoxScrollAndPaint, one_line, false)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(textBoxScrollAndPaint, many_lines, true)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(textBoxResize, one_line, false)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(textBoxResize, many_lines, true)->Arg(70)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Has to come before QApplication, whose constructor picks the platform plugin; a value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Removes Qt's own options from argv before the benchmark library reads the rest, so they are
    // not reported as unrecognized.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
