// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "TwipsGeometry.h"

#include "Twips.h"

#include <QWidget>
#include <cmath>

namespace entiform {

QRect twipsToPixelRect(const TwipsRect& r)
{
    const int left = twipsToPixelsX(r.Left);
    const int top = twipsToPixelsY(r.Top);
    // The sum is taken in double, so a large Left plus Width cannot overflow an int before the
    // conversion.
    const int right = twipsToPixelsX(static_cast<double>(r.Left) + r.Width);
    const int bottom = twipsToPixelsY(static_cast<double>(r.Top) + r.Height);
    // Subtracting converted edges means the pixel width can differ by one from converting Width
    // alone, depending on where Left falls.
    return QRect(left, top, right - left, bottom - top);
}

int wholeTwipsX(int pixels) { return static_cast<int>(std::lround(pixelsToTwipsX(pixels))); }
int wholeTwipsY(int pixels) { return static_cast<int>(std::lround(pixelsToTwipsY(pixels))); }

QSize pixelSizeHolding(int twipsWidth, int twipsHeight)
{
    // Rounding to nearest could lose part of a pixel: at 15 twips per pixel, 100 twips are 6.67
    // pixels and need 7.
    return QSize(static_cast<int>(std::ceil(twipsWidth / twipsPerPixelX())),
        static_cast<int>(std::ceil(twipsHeight / twipsPerPixelY())));
}

void moveTwips(QWidget* widget, const TwipsRect& r)
{
    if (widget)
        widget->setGeometry(twipsToPixelRect(r));
}

} // namespace entiform
