// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "SteadyCaret.h"

#include "EditWindow.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTextBlock>
#include <QTimerEvent>

namespace entiform {

SteadyCaret::SteadyCaret(EditWindow* editor, int longLine)
    : QObject(editor)
    , m_editor(editor)
    , m_longLine(longLine)
{
    // The editor's text control, which owns the caret and its blink timer.
    for (QObject* child : editor->children()) {
        if (child->inherits("QWidgetTextControl")) {
            m_control = child;
            m_control->installEventFilter(this);
            break;
        }
    }
}

// The blink timer runs at half the flash time. Another timer of the same interval cannot be told
// from it: then the caret blinks everywhere.
bool SteadyCaret::isBlinkTimer(int timerId) const
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    const int blink = hints->cursorFlashTime() / 2;
    if (blink <= 0 || blink == hints->mouseDoubleClickInterval())
        return false;
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
    if (!dispatcher)
        return false;
    for (const auto& timer : dispatcher->registeredTimers(m_control))
        if (timer.timerId == timerId)
            return timer.interval == blink;
    return false;
}

bool SteadyCaret::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control || event->type() != QEvent::Timer)
        return QObject::eventFilter(watched, event);
    // A blink that would hide the caret in a long line is dropped; one that shows it goes on.
    const bool longLine = m_editor->textCursor().block().length() >= m_longLine;
    if (longLine && m_editor->isCaretShown()
        && isBlinkTimer(static_cast<QTimerEvent*>(event)->timerId()))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace entiform
