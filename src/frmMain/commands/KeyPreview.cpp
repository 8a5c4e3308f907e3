// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "KeyPreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace entiform {

namespace {

// A web view's inner widget gets a key first; keys its page does not use the view then sends
// again, as new events, to its own parent. Those copies are not looked at.
bool handedBackByWebView(const QWidget* receiver, const QEvent* event)
{
    if (event->spontaneous())
        return false;
    for (const QObject* child : receiver->children()) {
        if (child->inherits("QWebEngineView"))
            return true;
    }
    return false;
}

} // namespace

KeyPreview::KeyPreview(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window && type == QEvent::WindowDeactivate) {
        // Keys released while another window is active never come back here.
        m_pressed.clear();
        return false;
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != m_window)
        return false;
    if (type == QEvent::KeyPress)
        m_pressed.insert(static_cast<QKeyEvent*>(event)->key());
    else
        keyReleased(receiver, event);
    return false;
}

void KeyPreview::keyReleased(QWidget* receiver, QEvent* event)
{
    // A key event that a child ignores is sent again to its parent: look at it only once.
    const bool propagated = event == m_lastEvent && m_lastReceiver && receiver != m_lastReceiver
        && receiver->isAncestorOf(m_lastReceiver);
    m_lastEvent = event;
    m_lastReceiver = receiver;
    if (propagated || handedBackByWebView(receiver, event))
        return;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat() || !m_pressed.remove(key->key()))
        return;
    emit keyUp(key->key(), key->modifiers());
}

} // namespace entiform
