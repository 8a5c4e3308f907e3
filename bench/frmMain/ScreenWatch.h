// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <QRect>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

struct xcb_connection_t;

namespace entiform {

// Watches a rectangle of the X screen as the server shows it: a thread of its own reads the
// rectangle's pixels from the server over a connection of its own, again and again, and notes
// when they last changed. So it sees the frame that shows a drawing, not a paint request.
class ScreenWatch {
public:
    using Clock = std::chrono::steady_clock;

    // rect in the screen's pixels; the watch starts at once. Without an X display it is invalid.
    explicit ScreenWatch(const QRect& rect);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    bool valid() const { return m_connection != nullptr; }
    // When the pixels last changed (the watch's start before any change), and how many times.
    Clock::time_point lastChange() const;
    int changes() const;

private:
    void run();

    QRect m_rect;
    xcb_connection_t* m_connection = nullptr;
    unsigned m_root = 0;
    std::atomic<bool> m_stop { false };
    mutable std::mutex m_mutex;
    Clock::time_point m_lastChange;
    int m_changes = 0;
    std::thread m_thread;
};

} // namespace entiform
