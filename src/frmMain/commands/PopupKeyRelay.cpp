// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "PopupKeyRelay.h"

#include <QKeyEvent>

namespace entiform {

PopupKeyRelay::PopupKeyRelay(QObject* watched, int index, QObject* parent)
    : QObject(parent)
    , m_index(index)
{
    watched->installEventFilter(this);
}

bool PopupKeyRelay::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag only tells where a key sits, and would make the exact comparisons below
    // fail.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = key->key() == Qt::Key_Menu && mods == Qt::NoModifier;
    // Compared for equality, so Ctrl+Shift+F10 still reaches the widget.
    const bool shiftF10 = key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier;
    if (!menuKey && !shiftF10)
        return false;
    emit popupKey(m_index);
    // Stops the press here, so neither the widget nor its parents act on it as well.
    return true;
}

} // namespace entiform
