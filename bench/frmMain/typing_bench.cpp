// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
//
// A key typed at the end of 1 MiB in the input box, until the box has painted it; beside it a
// bare QPlainTextEdit holding the same text, in the same run. Median of 15 keys in ms.
// Usage: typing_bench   (run it under tests/support/desktop-session.sh for xcb)
#include "frmMain.h"
#include "usrTextW.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace entiform;

namespace {

constexpr qsizetype kMiB = 1024 * 1024;
constexpr int kKeys = 15;

QString text(bool oneLine)
{
    QString t;
    t.reserve(kMiB + 100);
    for (int i = 0; t.size() < kMiB; ++i) {
        t += QChar(i % 3 == 0 ? u'a' + i % 26 : 0x3041 + (i * 7) % 86);
        if (!oneLine && i % 80 == 79)
            t += QStringLiteral("\r\n");
    }
    t.truncate(kMiB);
    return t;
}

class PaintSeen : public QObject {
public:
    explicit PaintSeen(QWidget* target) { target->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};

// Types kKeys letters into the focused widget; the median time from a key to the paint after it.
double typing(QWidget* typed, QWidget* painted)
{
    QTest::qWait(500);
    PaintSeen paint(painted);
    std::vector<double> times;
    for (int key = 0; key < kKeys; ++key) {
        paint.seen = false;
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(typed, Qt::Key_A);
        if (!QTest::qWaitFor([&paint] { return paint.seen; }, 30000))
            return -1;
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double entiformTyping(const QString& content)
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QWidget* typed = QApplication::focusWidget();
    auto* area = qobject_cast<QAbstractScrollArea*>(typed);
    return typing(typed, area ? area->viewport() : typed);
}

double bareTyping(const QString& content)
{
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(800, 300);
    edit.show();
    edit.activateWindow();
    if (!QTest::qWaitForWindowActive(&edit))
        qWarning("window not active");
    edit.setPlainText(content);
    edit.moveCursor(QTextCursor::End);
    edit.setFocus();
    return typing(&edit, edit.viewport());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("a key at the end of the text until painted, median of %d, ms (platform %s)\n",
        kKeys, qPrintable(QGuiApplication::platformName()));
    const struct {
        const char* name;
        QString content;
    } cases[] = {
        { "1 MiB in lines of 80", text(false) },
        { "1 MiB on one line", text(true) },
    };
    for (const auto& c : cases) {
        const double ours = entiformTyping(c.content);
        const double bare = bareTyping(c.content);
        std::printf("%-22s entiform %8.1f   bare QPlainTextEdit %8.1f   ratio %5.2f\n", c.name,
            ours, bare, ours / bare);
        std::fflush(stdout);
    }
    return 0;
}
