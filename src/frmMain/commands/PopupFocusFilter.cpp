// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "PopupFocusFilter.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace entiform {

PopupFocusFilter::PopupFocusFilter(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool PopupFocusFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window && type == QEvent::WindowDeactivate) {
        // Another window became active: the focus is not coming back from a menu.
        m_heldByPopup = false;
        return false;
    }
    // Compared by address only: an object may be half built or half gone (no virtual call).
    if ((type != QEvent::FocusIn && type != QEvent::FocusOut)
        || watched != m_window->windowHandle())
        return false;
    if (type == QEvent::FocusOut) {
        m_heldByPopup = QApplication::activePopupWidget() != nullptr;
        return m_heldByPopup;
    }
    if (!m_heldByPopup)
        return false;
    m_heldByPopup = false;
    // Qt gives the focus back to the control that had it without telling assistive technologies,
    // which would still take the menu's item for the focus.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == m_window) {
        QAccessibleEvent focused(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
    return true;
}

} // namespace entiform
