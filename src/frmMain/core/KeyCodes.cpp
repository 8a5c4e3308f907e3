// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "KeyCodes.h"

namespace entiform {

// Translates Qt's key and modifier values into the form runtime's numbers by the offset within
// each range, so Qt::Key_F3 gives 112 + 2 = 114.
int formKeyCode(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return kKeyCodeF1 + (qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return kKeyCodeA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return kKeyCodeZero + (qtKey - Qt::Key_0);
    return 0;
}

int formShiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    // Each modifier has its own bit, so Ctrl+Alt gives 2 + 4 = 6; other modifiers, such as the
    // keypad flag, are dropped.
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

} // namespace entiform
