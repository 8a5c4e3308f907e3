// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <Qt>

namespace entiform {

// Key codes of the form runtime: F1 to F12 are 112 to 123, letters 65 to 90, digits 48 to 57;
// any other key gives 0.
inline constexpr int kKeyCodeF1 = 112;
inline constexpr int kKeyCodeF12 = 123;
inline constexpr int kKeyCodeA = 65;
inline constexpr int kKeyCodeX = 88;
inline constexpr int kKeyCodeZero = 48;
int formKeyCode(int qtKey);

// The shift state of the form runtime: 1 Shift, 2 Ctrl, 4 Alt, added together.
int formShiftState(Qt::KeyboardModifiers modifiers);

} // namespace entiform
