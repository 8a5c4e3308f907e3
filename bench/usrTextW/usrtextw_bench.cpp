// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Timings of the input control with big texts: set (and paint), read back, and one keystroke
// at the end with the gutter and ruler on. Texts are counted in UTF-16 characters
// (1 MiB = 1,048,576 characters).
#include "BenchTexts.h"
#include "EditWindow.h"
#include "PropertyBag.h"
#include "usrTextW.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <memory>

using namespace entiform;

namespace {

// Measures the input control inside a shown window. Each benchmark builds its text, gets a box
// from showBox, runs its timed loop and then names the run through label. Argument 0 is the shape
// and argument 1 the size in MiB; argument 2 is the mode for the benchmarks that read it. The
// helpers share no state, so each benchmark call works on a box of its own, and main creates the
// QApplication before any of them run because widgets need one.
constexpr qsizetype kMiB = 1024 * 1024;

enum Shape { Lines = 0, OneLine = 1 };

QString text(Shape shape, qsizetype mib)
{
    // A size of 10 gives 10 * 1,048,576 = 10,485,760 characters in either shape.
    return shape == Lines ? manyLines(mib * kMiB) : singleLine(mib * kMiB);
}

// The main window's input box (or the same with another Mode), shown.
std::unique_ptr<usrTextW> showBox(qint32 mode)
{
    // The bag is filled before ReadProperties takes the settings from it, and the box is shown
    // only after that, so its first frame already has them.
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("MultiLine"), true, false);
    bag.writeProperty(QStringLiteral("ScrollBars"), 2, 0);
    bag.writeProperty(QStringLiteral("Mode"), mode, 0);
    auto box = std::make_unique<usrTextW>();
    box->resize(640, 400);
    box->ReadProperties(bag);
    box->show();
    // Handles the events that showing the box leaves behind, so that they are not charged to the
    // first timed iteration.
    QCoreApplication::processEvents();
    return box;
}

void paint(usrTextW& box)
{
    // repaint() paints at once, where update() would only schedule a paint; the event loop turn
    // then handles what is still queued.
    box.repaint();
    QCoreApplication::processEvents();
}

void label(benchmark::State& state, qint64 mode)
{
    state.SetLabel(QStringLiteral("%1 MiB, %2, Mode %3")
                       .arg(state.range(1))
                       .arg(state.range(0) == Lines ? QStringLiteral("many lines")
                                                    : QStringLiteral("one line"))
                       .arg(mode)
                       .toStdString());
}

// Args: shape, MiB, Mode.
void BM_SetTextAndPaint(benchmark::State& state)
{
    const QString big = text(Shape(state.range(0)), state.range(1));
    const auto box = showBox(static_cast<qint32>(state.range(2)));
    for (auto _ : state) {
        box->setText(big);
        paint(*box);
        // Emptying the box and painting it empty stay outside the timing, so that each iteration
        // starts from the same settled, empty box.
        state.PauseTiming();
        box->setText(QString());
        paint(*box);
        state.ResumeTiming();
    }
    label(state, state.range(2));
}

void BM_SetText(benchmark::State& state)
{
    const QString big = text(Shape(state.range(0)), state.range(1));
    const auto box = showBox(0);
    for (auto _ : state) {
        box->setText(big);
        // There is no paint call in this loop, so painting that is merely scheduled does not count
        // towards the time.
        state.PauseTiming();
        box->setText(QString());
        state.ResumeTiming();
    }
    label(state, 0);
}

void BM_ReadText(benchmark::State& state)
{
    const QString big = text(Shape(state.range(0)), state.range(1));
    const auto box = showBox(0);
    box->setText(big);
    // Work that setText puts off until the next paint is done here and not during the first timed
    // read.
    paint(*box);
    for (auto _ : state) {
        const QString back = box->Text();
        // Makes the result count as used, so that the compiler cannot drop the read.
        benchmark::DoNotOptimize(back.constData());
        // Compares only the lengths, which costs next to nothing inside the timed loop.
        if (back.size() != big.size())
            state.SkipWithError("text changed");
    }
    label(state, 0);
}

// One character typed at the end (key press and release) and the frame painted.
// Args: shape, MiB, Mode.
void BM_KeystrokeAtEnd(benchmark::State& state)
{
    const auto box = showBox(static_cast<qint32>(state.range(2)));
    box->setText(text(Shape(state.range(0)), state.range(1)));
    box->setFocus();
    box->setSelStart(box->hText()->textLength());
    paint(*box);
    EditWindow* edit = box->hText();
    for (auto _ : state) {
        // The events can live on the stack because sendEvent delivers them before it returns and
        // does not take ownership.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(edit, &release);
        paint(*box);
    }
    label(state, state.range(2));
}

void shapes(benchmark::internal::Benchmark* bench, std::initializer_list<int> sizes, int mode = 0)
{
    // Sizes { 1, 10 } give four cases: (0, 1), (0, 10), (1, 1) and (1, 10), each with the mode as
    // third argument, even for benchmarks that do not read it.
    for (const int shape : { Lines, OneLine })
        for (const int mib : sizes)
            bench->Args({ shape, mib, mode });
}

} // namespace

BENCHMARK(BM_SetTextAndPaint)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        shapes(bench, { 1, 10 });
    })
    ->Args({ Lines, 1, 2 })
    ->Args({ OneLine, 1, 2 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_SetText)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        shapes(bench, { 1, 10 });
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// With no fixed iteration count, the library repeats the read until it has run long enough.
BENCHMARK(BM_ReadText)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        shapes(bench, { 1, 10 });
    })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeAtEnd)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        shapes(bench, { 1, 10 }, 2);
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char** argv)
{
    // Must come before the QApplication, whose constructor picks the platform plugin; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
