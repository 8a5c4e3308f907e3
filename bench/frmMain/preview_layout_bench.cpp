// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The preview's layout of one long paragraph: 1 MiB of text written into the pane's body, until
// the engine answers a script that asks for the body's height (which lays the text out first).
// Each kind beside plain text of the same size, the engine's cost for a paragraph without emoji.
// Prints the median of several runs in ms.
// Usage: preview_layout_bench [runs]   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "PrepareWebEngineEnvironment.h"
#include "PreviewPane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace entiform;

namespace {

constexpr qsizetype kUnits = 1024 * 1024;
constexpr int kWait = 600000;

struct Kind {
    const char* name;
    const char16_t* piece;
};

constexpr Kind kKinds[] = {
    { "plain words", u"info@example.jp Yamada Taro " },
    { "emoji between words", u"info@example.jp \U0001F600 Taro " },
    { "emoji as references", u"info@example.jp &#128512; Taro " },
    { "emoji between letters", u"\U0001F600a" },
    { "Japanese and emoji", u"山田太郎 \U0001F600\U0001F389 <a href=\"mailto:a@b\">a</a> " },
    { "references", u"&#105;&#110;&#102;&#111;&#64;&#12354;&#x3042;&#x5C71;&#23665; " },
};

QString paragraph(const char16_t* piece)
{
    const QString unit = QString::fromUtf16(piece);
    QString text;
    text.reserve(kUnits + unit.size());
    while (text.size() < kUnits)
        text += unit;
    return text;
}

// Writes the body and waits for the laid-out height; -1 when the engine gives no answer.
double layOut(PreviewPane& pane, const QString& html)
{
    QElapsedTimer timer;
    timer.start();
    pane.setBodyHtml(html);
    bool answered = false;
    pane.view()->page()->runJavaScript(QStringLiteral("document.body.offsetHeight"),
        QWebEngineScript::ApplicationWorld, [&answered](const QVariant&) { answered = true; });
    if (!QTest::qWaitFor([&answered] { return answered; }, kWait))
        return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareWebEngineEnvironment();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    PreviewPane pane([] { return QString(); });
    pane.resize(800, 600);
    QSignalSpy completed(&pane, &PreviewPane::documentComplete);
    pane.showPreview();
    if (!completed.wait(kWait)) {
        std::printf("the preview's document did not load\n");
        return 1;
    }

    double plain = 0;
    for (const Kind& kind : kKinds) {
        const QString html = paragraph(kind.piece);
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            layOut(pane, QString()); // an empty body between runs
            times.push_back(layOut(pane, html));
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        if (median < 0) {
            std::printf("%-24s no answer\n", kind.name);
            return 1;
        }
        if (plain == 0)
            plain = median;
        std::printf("%-24s %9.1f ms  %5.2f x plain words\n", kind.name, median, median / plain);
    }
    return 0;
}
