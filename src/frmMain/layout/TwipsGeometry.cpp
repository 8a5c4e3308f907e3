#include "TwipsGeometry.h"

#include "Twips.h"

#include <QWidget>
#include <cmath>

QRect TwipsToPixelRect(const TwipsRect& r)
{
    const int left = TwipsToPixelsX(r.Left);
    const int top = TwipsToPixelsY(r.Top);
    const int right = TwipsToPixelsX(static_cast<double>(r.Left) + r.Width);
    const int bottom = TwipsToPixelsY(static_cast<double>(r.Top) + r.Height);
    return QRect(left, top, right - left, bottom - top);
}

int WholeTwipsX(int pixels) { return static_cast<int>(std::lround(PixelsToTwipsX(pixels))); }
int WholeTwipsY(int pixels) { return static_cast<int>(std::lround(PixelsToTwipsY(pixels))); }

void MoveTwips(QWidget* widget, const TwipsRect& r)
{
    if (widget)
        widget->setGeometry(TwipsToPixelRect(r));
}
