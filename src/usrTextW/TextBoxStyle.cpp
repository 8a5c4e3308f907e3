#include "TextBoxStyle.h"

#include "EditWindow.h"

#include <cmath>

namespace entiform {

quint32 textBoxStyle(bool Locked, bool MultiLine, qint32 ScrollBars)
{
    quint32 style = EditStyle::kChild | EditStyle::kVisible | EditStyle::kAutoVScroll
        | EditStyle::kAutoHScroll;
    if (Locked)
        style |= EditStyle::kReadOnly;
    if (MultiLine) {
        style |= EditStyle::kMultiLine;
        if (ScrollBars & 2)
            style |= EditStyle::kVScroll;
        if (ScrollBars & 1)
            style |= EditStyle::kHScroll;
    }
    return style;
}

quint32 textBoxExStyle(qint16 BorderStyle)
{
    const auto style = static_cast<qint16>(static_cast<quint16>(BorderStyle) * 512u);
    return static_cast<quint32>(static_cast<qint32>(style));
}

QRect textBoxRect(qint32 Mode, int ScaleWidth, int ScaleHeight)
{
    switch (Mode) {
    case 0:
        return QRect(0, 0, ScaleWidth, ScaleHeight);
    case 1:
        return QRect(kGutterWidth, 0, ScaleWidth - kGutterWidth, ScaleHeight);
    default:
        return QRect(
            kGutterWidth, kRulerHeight, ScaleWidth - kGutterWidth, ScaleHeight - kRulerHeight);
    }
}

int gutterOffset(qint32 Mode) { return Mode > 0 ? kGutterWidth : (Mode < 0 ? -kGutterWidth : 0); }

int rulerOffset(qint32 Mode) { return Mode == 2 ? kRulerHeight : 0; }

qint32 fontPoints(float FontSize)
{
    return static_cast<qint32>(std::nearbyint(static_cast<double>(FontSize) * 2.0 / 3.0));
}

} // namespace entiform
