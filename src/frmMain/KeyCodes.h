#pragma once

#include <Qt>

// Key codes of the form runtime: F1 to F12 are 112 to 123, letters 65 to 90, digits 48 to 57;
// any other key gives 0.
int FormKeyCode(int qtKey);

// The shift state of the form runtime: 1 Shift, 2 Ctrl, 4 Alt, added together.
int FormShiftState(Qt::KeyboardModifiers modifiers);
