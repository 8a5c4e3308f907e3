// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "FocusFrameStyle.h"

#include <QStyleOptionButton>

namespace entiform {

namespace {

// The button's option with the focus frame asked for whenever the button has the focus.
QStyleOptionButton withFocusFrame(const QStyleOptionButton& option)
{
    // Works on a copy because the caller's option is const; the copy only has to live through the
    // base call.
    QStyleOptionButton shown = option;
    if (shown.state.testFlag(QStyle::State_HasFocus))
        shown.state |= QStyle::State_KeyboardFocusChange;
    return shown;
}

} // namespace

// No base style is passed, so QProxyStyle falls back to the default one. The parent then owns this
// object.
FocusFrameStyle::FocusFrameStyle(QObject* parent) { setParent(parent); }

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    // The cast gives null for a null option or one of another type; those are passed on unchanged.
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        const QStyleOptionButton shown = withFocusFrame(*button);
        QProxyStyle::drawPrimitive(element, &shown, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        // The flag has to be set here too: QCommonStyle draws a push button's focus frame from
        // within drawControl, using a focus-rectangle option that copies this state and that
        // drawPrimitive above would not recognize as a button's.
        const QStyleOptionButton shown = withFocusFrame(*button);
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

} // namespace entiform
