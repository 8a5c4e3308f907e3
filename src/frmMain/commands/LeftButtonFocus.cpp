// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "LeftButtonFocus.h"

#include <QMouseEvent>
#include <QWidget>

namespace entiform {

LeftButtonFocus::LeftButtonFocus(QWidget* button)
    : QObject(button)
    , m_button(button)
{
    // Qt gives the focus on any button's press to a widget that takes click focus.
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(this);
}

bool LeftButtonFocus::eventFilter(QObject* /*watched*/, QEvent* event)
{
    const bool press
        = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && m_button->isEnabled())
        m_button->setFocus(Qt::MouseFocusReason);
    return false;
}

} // namespace entiform
