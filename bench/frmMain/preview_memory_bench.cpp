// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Memory of the window process and of the engine's processes around a large preview: after start,
// after a small preview, after a preview of N MiB and after "クリア" of it. Resident memory in
// MiB; the engine's figure is the sum over the processes the window started.
//   preview_memory_bench [MiB ...]   (default: 10)
#include "AppFonts.h"
#include "FirstPaint.h"
#include "PreviewHost.h"
#include "WebEngineStartup.h"
#include "frmMain.h"
#include "usrTextW.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace entiform;

namespace {

constexpr int kWait = 300000;

// Lines of mostly Latin text with CR LF breaks, up to a size in UTF-8 bytes.
QString lines(qsizetype utf8Bytes)
{
    const QString line = QStringLiteral("Entiform info@example.jp\tYamada Taro 0123456789\r\n");
    QString text;
    text.reserve(utf8Bytes + line.size());
    while (text.size() < utf8Bytes)
        text += line;
    return text;
}

// Resident memory of a process in KiB, 0 when it is gone.
long residentKiBOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The resident memory of every process below this one, in KiB.
long descendantsKiB()
{
    QMap<qint64, qint64> parents;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isPid || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        parents[pid] = line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
    }
    long total = 0;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        qint64 up = it.value();
        while (up > 1 && up != getpid())
            up = parents.value(up, 0);
        if (up == getpid())
            total += residentKiBOf(it.key());
    }
    return total;
}

// The length of the pane's body, -1 without an answer. The pane's view is found by its class:
// the pane itself lives in the preview module.
double bodyLength(frmMain& window)
{
    auto* wb = window.findChild<PreviewHost*>(QStringLiteral("wb"));
    auto* view = wb ? wb->findChild<QWebEngineView*>() : nullptr;
    if (!view || !wb->hasDocument())
        return -1;
    auto length = std::make_shared<std::optional<double>>();
    view->page()->runJavaScript(
        QStringLiteral("document.body ? document.body.innerHTML.length : -1"),
        QWebEngineScript::ApplicationWorld,
        [length](const QVariant& value) { *length = value.toDouble(); });
    (void)QTest::qWaitFor([&length] { return length->has_value(); }, kWait);
    return length->value_or(-1);
}

void report(const char* stage, double mib)
{
    QTest::qWait(2000); // settled
    std::printf("%-34s %6.0f window %7.1f  engine %7.1f\n", stage, mib,
        static_cast<double>(residentKiB()) / 1024.0,
        static_cast<double>(descendantsKiB()) / 1024.0);
    std::fflush(stdout);
}

void keyUp(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

} // namespace

int main(int argc, char** argv)
{
    prepareDeferredWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Entiform"));
    setUpApplicationFonts();
    QList<double> sizes;
    for (int i = 1; i < argc; ++i)
        sizes += QString::fromLocal8Bit(argv[i]).toDouble();
    if (sizes.isEmpty())
        sizes += 10;

    for (const double mib : sizes) {
        QTemporaryDir folder;
        frmMain window(
            frmMain::Options { folder.path(), folder.filePath(QStringLiteral("setting.ini")) });
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        auto* txtW = window.findChild<usrTextW*>(QStringLiteral("txtW"));
        txtW->setFocus();
        report("started", mib);

        txtW->setText(QStringLiteral("x"));
        keyUp(Qt::Key_F3);
        if (!QTest::qWaitFor([&] { return bodyLength(window) == 1; }, kWait))
            return 1;
        report("small preview", mib);

        const qsizetype units = static_cast<qsizetype>(mib * 1024 * 1024);
        txtW->setText(lines(units)); // the box holds the only copy
        keyUp(Qt::Key_F3);
        if (!QTest::qWaitFor([&] { return bodyLength(window) > double(units) / 2; }, kWait))
            return 1;
        report("large preview", mib);

        keyUp(Qt::Key_F5);
        if (!QTest::qWaitFor([&] { return bodyLength(window) == 0; }, kWait))
            return 1;
        report("after clear", mib);
    }
    return 0;
}
