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
    if (event->type() != QEvent::KeyRelease || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != m_window)
        return false;
    // A key event that a child ignores is sent again to its parent: look at it only once.
    const bool propagated = event == m_lastEvent && m_lastReceiver && receiver != m_lastReceiver
        && receiver->isAncestorOf(m_lastReceiver);
    m_lastEvent = event;
    m_lastReceiver = receiver;
    if (propagated || handedBackByWebView(receiver, event))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat())
        emit keyUp(key->key(), key->modifiers());
    return false;
}

} // namespace entiform
