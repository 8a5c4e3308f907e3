// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "FirstPaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace entiform {

// The window becomes the parent and so deletes this object. The filter sits on the application
// because paint events go to the child widgets too, and a filter on the window alone would miss
// those.
FirstPaint::FirstPaint(QWidget* window, std::function<void()> done)
    : QObject(window)
    , m_window(window)
    , m_done(std::move(done))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == m_window) {
        // Set before the timer is queued, so further paints in the same pass can't queue a second
        // callback.
        m_seen = true;
        // After the whole paint pass and its flush.
        QTimer::singleShot(0, this, [this] { m_done(); });
    }
    return false;
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:   51234 kB" loses its six-character label and padding, then yields
    // 51234.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The callback holds clock by reference, so the clock must live until the first paint has been
// handled.
void reportStartupAtFirstPaint(QWidget* window, const QElapsedTimer& clock)
{
    new FirstPaint(window, [&clock] {
        std::printf(
            "%lld %ld\n", static_cast<long long>(clock.nsecsElapsed() / 1000), residentKiB());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace entiform
