// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QObject>
#include <functional>

class QElapsedTimer;
class QWidget;

namespace entiform {

// Calls back once, after the first paint of any widget of the window has been handled.
class FirstPaint : public QObject {
    Q_OBJECT

public:
    FirstPaint(QWidget* window, std::function<void()> done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void()> m_done;
    bool m_seen = false;
};

// Resident memory of this process in KiB (VmRSS), 0 when unknown.
long residentKiB();

// At the window's first paint: prints the time since clock started (microseconds) and the
// resident memory (KiB) on one line, and ends the event loop.
void reportStartupAtFirstPaint(QWidget* window, const QElapsedTimer& clock);

} // namespace entiform
