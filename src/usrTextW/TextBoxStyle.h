// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QRect>

namespace entiform {

// Rules of the input control that need no window: the edit window's styles, its place for each
// Mode, the gutter and ruler offsets and the font size derived from FontSize.

// Window style of the edit window for the control's fields.
quint32 textBoxStyle(bool locked, bool multiLine, qint32 scrollBars);
// Extended style: BorderStyle x 512 in 16 bits, widened with its sign (1 gives the client edge).
quint32 textBoxExStyle(qint16 borderStyle);
// Place of the edit window in a control of the given size; widths and heights are not clamped.
QRect textBoxRect(qint32 mode, int scaleWidth, int scaleHeight);
// The gutter's width and the ruler's height in pixels, where they show.
inline constexpr int kGutterWidth = 40;
inline constexpr int kRulerHeight = 16;
// Gutter offset: kGutterWidth x sign(Mode). Ruler offset: kRulerHeight in Mode 2, else 0.
int gutterOffset(qint32 mode);
int rulerOffset(qint32 mode);
// The edit font's size: FontSize x 2 / 3 rounded to the nearest integer, a half to even.
qint32 fontPoints(float fontSize);

} // namespace entiform
