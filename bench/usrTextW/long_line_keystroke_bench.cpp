// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// One keystroke at the start, in the middle or at the end of a long text in the input box
// (the main window's usrTextW, Mode 0), until the frame is painted, at 64 KiB, 1 MiB and 4 MiB
// so that the cost's growth with the length shows. Beside it its peers: a bare QPlainTextEdit
// with the same text, and the input box holding 40 short lines, the floor. And a paste of 1 MiB
// with and without emoji.
#include "BenchTexts.h"
#include "EditWindow.h"
#include "PropertyBag.h"
#include "usrTextW.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>
#include <memory>

using namespace entiform;

namespace {

constexpr qsizetype kKiB = 1024;

enum Kind { Lines = 0, OneLine = 1, EmojiLines = 2, EmojiLine = 3 };
enum Where { Start = 0, Middle = 1, End = 2 };

QString text(Kind kind, qsizetype characters)
{
    switch (kind) {
    case Lines:
        return manyLines(characters);
    case OneLine:
        return singleLine(characters);
    case EmojiLines:
        return manyEmojiLines(characters);
    case EmojiLine:
        return singleEmojiLine(characters);
    }
    return QString();
}

const char* kindName(Kind kind)
{
    static const char* const names[]
        = { "many lines", "one line", "many lines with emoji", "one line with emoji" };
    return names[kind];
}

const char* whereName(Where where)
{
    static const char* const names[] = { "start", "middle", "end" };
    return names[where];
}

// Where the key goes: the start, the first space after the middle (never inside an emoji
// sequence or a pair), or the end.
qsizetype caretFor(const QString& big, Where where)
{
    if (where == Start)
        return 0;
    if (where == End)
        return big.size();
    const qsizetype space = big.indexOf(u' ', big.size() / 2);
    return space < 0 ? big.size() : space;
}

std::unique_ptr<usrTextW> showInputBox()
{
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("MultiLine"), true, false);
    bag.writeProperty(QStringLiteral("ScrollBars"), 2, 0);
    auto box = std::make_unique<usrTextW>();
    box->resize(640, 400);
    box->ReadProperties(bag);
    box->show();
    QCoreApplication::processEvents();
    return box;
}

void typeKey(QWidget* target, QWidget* painted)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(target, &release);
    painted->repaint();
    QCoreApplication::processEvents();
}

void label(benchmark::State& state, const char* who)
{
    state.SetLabel(QStringLiteral("%1 KiB, %2, key at the %3, %4")
                       .arg(state.range(1))
                       .arg(QLatin1String(kindName(Kind(state.range(0)))))
                       .arg(QLatin1String(whereName(Where(state.range(2)))))
                       .arg(QLatin1String(who))
                       .toStdString());
}

// Args: kind, KiB, where.
void BM_KeyInInputBox(benchmark::State& state)
{
    const QString big = text(Kind(state.range(0)), state.range(1) * kKiB);
    const auto box = showInputBox();
    box->setText(big);
    box->setFocus();
    const auto caret = static_cast<qint32>(caretFor(big, Where(state.range(2))));
    box->hText()->setSelection(caret, caret);
    box->repaint();
    QCoreApplication::processEvents();
    for (auto _ : state)
        typeKey(box->hText(), box.get());
    label(state, "input box");
}

void BM_KeyInBareTextEdit(benchmark::State& state)
{
    const QString big = text(Kind(state.range(0)), state.range(1) * kKiB);
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(640, 400);
    edit.show();
    edit.setPlainText(big);
    edit.setFocus();
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(int(caretFor(edit.toPlainText(), Where(state.range(2)))));
    edit.setTextCursor(cursor);
    edit.repaint();
    QCoreApplication::processEvents();
    for (auto _ : state)
        typeKey(&edit, edit.viewport());
    label(state, "bare QPlainTextEdit");
}

// A paste of the whole text (Ctrl+V) into the empty input box, until painted. Args: kind, KiB.
void BM_PasteIntoInputBox(benchmark::State& state)
{
    const QString big = text(Kind(state.range(0)), state.range(1) * kKiB);
    const auto box = showInputBox();
    box->setFocus();
    QGuiApplication::clipboard()->setText(big);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(box->hText(), &press);
        box->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (box->hText()->textLength() < big.size())
            state.SkipWithError("the paste did not arrive");
        box->setText(QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1 KiB, %2, pasted, input box")
                       .arg(state.range(1))
                       .arg(QLatin1String(kindName(Kind(state.range(0)))))
                       .toStdString());
}

// The floor: 40 short lines in the input box, the key at the end.
void BM_KeyInShortText(benchmark::State& state)
{
    const auto box = showInputBox();
    box->setText(manyLines(40 * 70).left(40 * 70));
    box->setFocus();
    box->hText()->setSelection(box->hText()->textLength(), box->hText()->textLength());
    box->repaint();
    QCoreApplication::processEvents();
    for (auto _ : state)
        typeKey(box->hText(), box.get());
    state.SetLabel("40 short lines, key at the end, input box (the floor)");
}

void longTexts(benchmark::internal::Benchmark* bench)
{
    for (const int kind : { Lines, OneLine, EmojiLines })
        for (const int kib : { 64, 1024, 4096 })
            for (const int where : { Start, Middle, End })
                bench->Args({ kind, kib, where });
}

// A key in a long line with emoji takes seconds: two lengths, fewer keys.
void longEmojiLines(benchmark::internal::Benchmark* bench)
{
    for (const int kib : { 64, 1024 })
        for (const int where : { Start, Middle, End })
            bench->Args({ EmojiLine, kib, where });
}

} // namespace

BENCHMARK(BM_KeyInShortText)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_KeyInInputBox)->Apply(longTexts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KeyInInputBox)->Apply(longEmojiLines)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PasteIntoInputBox)
    ->Args({ EmojiLines, 1024 })
    ->Args({ EmojiLine, 1024 })
    ->Args({ Lines, 1024 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_KeyInBareTextEdit)->Apply(longTexts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KeyInBareTextEdit)
    ->Apply(longEmojiLines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
