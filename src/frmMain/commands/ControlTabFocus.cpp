// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "ControlTabFocus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace entiform {

ControlTabFocus::ControlTabFocus(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ControlTabFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tab || !(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // X sends Backtab for Shift+Tab; a synthesized event may send Tab with Shift.
    emit focusStep(key->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
    return true;
}

} // namespace entiform
