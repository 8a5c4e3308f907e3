// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "modUsrTextW.h"

#include "EditWindow.h"
#include "usrTextW.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace entiform {

namespace modUsrTextW {

// Hook run before and after the edit window handles an event. The first pass keeps the Ctrl flag,
// one for the whole process, and selects all on Ctrl+A; the second redraws the owner's gutter and
// ruler. Neither pass accepts or ignores the event, so the window's own handling goes on.
bool CtrlPressed = false;

namespace {

void before(EditWindow& hwnd, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Control)
            CtrlPressed = true;
        // The flag decides here, not the event's modifiers, so a Ctrl pressed while another widget
        // had the focus does not count.
        if (CtrlPressed && key->key() == Qt::Key_A)
            hwnd.setSelection(0, -1);
        break;
    }
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
            CtrlPressed = false;
        break;
    case QEvent::FocusOut:
        CtrlPressed = false;
        break;
    default:
        break;
    }
}

bool redraws(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::KeyRelease:
        return true;
    // Arrow keys carry no text, so they redraw at their release instead.
    case QEvent::KeyPress:
        // A key that makes a character.
        return !static_cast<QKeyEvent*>(event)->text().isEmpty();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        return button == Qt::LeftButton || button == Qt::RightButton;
    }
    default:
        return false;
    }
}

} // namespace

void EditWindowProc(usrTextW& owner, EditWindow& hwnd, QEvent* event, bool passedOn)
{
    if (!passedOn)
        before(hwnd, event);
    else if (redraws(event))
        owner.TextBoxScroll();
}

} // namespace modUsrTextW

} // namespace entiform
