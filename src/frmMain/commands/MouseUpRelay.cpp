// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "MouseUpRelay.h"

#include <QMouseEvent>

namespace entiform {

MouseUpRelay::MouseUpRelay(QObject* watched, int index, QObject* parent)
    : QObject(parent)
    , m_index(index)
{
    // The filter needs no removal by hand: Qt drops it when either object is destroyed.
    watched->installEventFilter(this);
}

bool MouseUpRelay::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Emitted before the widget handles the release itself; the position is relative to the
        // widget.
        emit mouseUp(m_index, mouse->button(), mouse->modifiers(), mouse->position());
    }
    return false;
}

} // namespace entiform
