// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ScreenWatch.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>
#include <xcb/xcb.h>

namespace entiform {

namespace {

// A hash of the rectangle's pixels, or nothing when the server gives no image.
std::optional<std::size_t> imageHash(xcb_connection_t* connection, unsigned root, const QRect& rect)
{
    // The server refuses a rectangle that reaches past the screen; the reply is then null and the
    // result empty.
    xcb_get_image_cookie_t cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
        static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
        static_cast<uint16_t>(rect.width()), static_cast<uint16_t>(rect.height()), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
    if (!reply)
        return {};
    const std::string_view pixels(reinterpret_cast<const char*>(xcb_get_image_data(reply)),
        static_cast<std::size_t>(xcb_get_image_data_length(reply)));
    const std::size_t hash = std::hash<std::string_view> {}(pixels);
    // The pixel view points into the reply, so the reply can be freed only after hashing.
    std::free(reply);
    return hash;
}

} // namespace

// Without DISPLAY, with an empty rectangle or after a failed connection, no thread starts and
// m_connection stays null, which valid() reports.
ScreenWatch::ScreenWatch(const QRect& rect)
    : m_rect(rect)
    , m_lastChange(Clock::now())
{
    if (!std::getenv("DISPLAY") || rect.isEmpty())
        return;
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even on failure, and that object must still be disconnected.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    // Started last, because run() uses the connection and root without a lock.
    m_thread = std::thread([this] { run(); });
}

// The thread must have ended before the connection it reads from is closed.
ScreenWatch::~ScreenWatch()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_connection)
        xcb_disconnect(m_connection);
}

// The first image is only the baseline and doesn't count as a change. If that read fails, the
// first image that arrives later does count.
void ScreenWatch::run()
{
    std::optional<std::size_t> last = imageHash(m_connection, m_root, m_rect);
    while (!m_stop) {
        const std::optional<std::size_t> now = imageHash(m_connection, m_root, m_rect);
        // Taken after the reply, so a noted time trails the real change by up to about a read and
        // the pause below.
        const Clock::time_point at = Clock::now();
        if (now && now != last) {
            const std::lock_guard lock(m_mutex);
            m_lastChange = at;
            ++m_changes;
        }
        // A failed read keeps the previous hash, so the same pixels seen after a gap aren't taken
        // for a change.
        if (now)
            last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

ScreenWatch::Clock::time_point ScreenWatch::lastChange() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastChange;
}

// Locks separately from lastChange(), so a change may land between the two calls.
int ScreenWatch::changes() const
{
    const std::lock_guard lock(m_mutex);
    return m_changes;
}

} // namespace entiform
