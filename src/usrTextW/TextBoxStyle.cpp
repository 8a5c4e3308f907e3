// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TextBoxStyle.h"

#include "EditWindow.h"

#include <cmath>

namespace entiform {

// Pure functions that turn the control's property values into what its edit window is built and
// placed with. They keep no state, so usrTextW calls them afresh when it re-creates the window,
// lays it out or changes its font.
quint32 textBoxStyle(bool locked, bool multiLine, qint32 scrollBars)
{
    quint32 style = EditStyle::kChild | EditStyle::kVisible | EditStyle::kAutoVScroll
        | EditStyle::kAutoHScroll;
    if (locked)
        style |= EditStyle::kReadOnly;
    if (multiLine) {
        style |= EditStyle::kMultiLine;
        if (scrollBars & 2)
            style |= EditStyle::kVScroll;
        if (scrollBars & 1)
            style |= EditStyle::kHScroll;
    }
    return style;
}

quint32 textBoxExStyle(qint16 borderStyle)
{
    // The product is cut to 16 bits before widening: 1 gives 512, while 64 gives 32768, which
    // turns into -32768 and ends as 0xFFFF8000.
    const auto style = static_cast<qint16>(static_cast<quint16>(borderStyle) * 512u);
    return static_cast<quint32>(static_cast<qint32>(style));
}

QRect textBoxRect(qint32 mode, int scaleWidth, int scaleHeight)
{
    switch (mode) {
    case 0:
        return QRect(0, 0, scaleWidth, scaleHeight);
    case 1:
        return QRect(kGutterWidth, 0, scaleWidth - kGutterWidth, scaleHeight);
    // Any Mode but 0 and 1 lands here: a 300 x 100 control gives a 260 x 84 window at (40, 16).
    default:
        return QRect(
            kGutterWidth, kRulerHeight, scaleWidth - kGutterWidth, scaleHeight - kRulerHeight);
    }
}

int gutterOffset(qint32 mode) { return mode > 0 ? kGutterWidth : (mode < 0 ? -kGutterWidth : 0); }

int rulerOffset(qint32 mode) { return mode == 2 ? kRulerHeight : 0; }

qint32 fontPoints(float fontSize)
{
    return static_cast<qint32>(std::nearbyint(static_cast<double>(fontSize) * 2.0 / 3.0));
}

} // namespace entiform
