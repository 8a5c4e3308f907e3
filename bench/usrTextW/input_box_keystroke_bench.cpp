// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// One keystroke at the end of a big text in the program's own input box: the main window's
// usrTextW (Mode 0, the input box's font), with the key sent to the window as the desktop sends
// it, through the key preview and the focus, until the frame is painted; beside it a bare
// QPlainTextEdit holding the same text, its peer. The same texts as usrtextw_bench's Mode 2
// case, which sends the keys straight to the edit window.
#include "AppFonts.h"
#include "BenchTexts.h"
#include "EditWindow.h"
#include "WebEngineStartup.h"
#include "frmMain.h"
#include "usrTextW.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace entiform;

namespace {

constexpr qsizetype kMiB = 1024 * 1024;

// Args: shape (0 many lines, 1 one line), MiB.
void BM_KeystrokeInTheProgram(benchmark::State& state)
{
    QTemporaryDir folder;
    frmMain window(
        frmMain::Options { folder.path(), folder.filePath(QStringLiteral("setting.ini")) });
    window.resize(800, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window did not show");
        return;
    }
    auto* txtW = window.findChild<usrTextW*>(QStringLiteral("txtW"));
    const qsizetype characters = state.range(1) * kMiB;
    txtW->setText(state.range(0) == 0 ? manyLines(characters) : singleLine(characters));
    txtW->setSelStart(txtW->hText()->textLength());
    txtW->setFocus();
    QApplication::processEvents();
    QWindow* native = window.windowHandle();
    for (auto _ : state) {
        QTest::keyClick(native, Qt::Key_X);
        txtW->hText()->viewport()->repaint();
        QApplication::processEvents();
    }
    if (txtW->hText()->textLength() < characters)
        state.SkipWithError("the keys did not reach the input box");
    state.SetLabel(
        QStringLiteral("%1 MiB, %2, Mode %3, through the window")
            .arg(state.range(1))
            .arg(state.range(0) == 0 ? QStringLiteral("many lines") : QStringLiteral("one line"))
            .arg(txtW->Mode())
            .toStdString());
}

// Args as above.
void BM_KeystrokeInBareTextEdit(benchmark::State& state)
{
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(800, 600);
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit)) {
        state.SkipWithError("the window did not show");
        return;
    }
    const qsizetype characters = state.range(1) * kMiB;
    edit.setPlainText(state.range(0) == 0 ? manyLines(characters) : singleLine(characters));
    edit.moveCursor(QTextCursor::End);
    edit.setFocus();
    QApplication::processEvents();
    QWindow* native = edit.windowHandle();
    for (auto _ : state) {
        QTest::keyClick(native, Qt::Key_X);
        edit.viewport()->repaint();
        QApplication::processEvents();
    }
    state.SetLabel(
        QStringLiteral("%1 MiB, %2, bare QPlainTextEdit")
            .arg(state.range(1))
            .arg(state.range(0) == 0 ? QStringLiteral("many lines") : QStringLiteral("one line"))
            .toStdString());
}

} // namespace

BENCHMARK(BM_KeystrokeInTheProgram)
    ->Args({ 0, 1 })
    ->Args({ 1, 1 })
    ->Args({ 0, 10 })
    ->Args({ 1, 10 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_KeystrokeInBareTextEdit)
    ->Args({ 0, 1 })
    ->Args({ 1, 1 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareDeferredWebEngine();
    QApplication app(argc, argv);
    setUpApplicationFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
