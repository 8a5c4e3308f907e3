/*
 * Computes in twips where the stacked bands of a window go, without touching any widget: txtW
 * fills the space above pic, pic2 sits directly under pic, and txt and wb share the rest.
 */
#include "BandLayout.h"

#include <cmath>

namespace {

// Move with the platform's rule: a negative width or height leaves the target as it was.
void Move(TwipsRect& target, const TwipsRect& to)
{
    if (to.Width < 0 || to.Height < 0)
        return;
    target = to;
}

// Ties go to the even number in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

Bands LayoutBands(const Bands& current, int clientWidth, int clientHeight)
{
    Bands b = current;
    Move(b.txtW, { 0, 0, clientWidth, b.pic.Top });
    Move(b.pic, { b.pic.Left, b.pic.Top, clientWidth, b.pic.Height });
    Move(b.pic2, { 0, b.pic.Top + b.pic.Height, clientWidth, b.pic2.Height });
    // Read only after pic2 has been placed, since txt and wb start at its new bottom edge.
    const int outTop = b.pic2.Top + b.pic2.Height;
    const int outHeight = clientHeight - b.pic2.Top - b.pic2.Height;
    Move(b.txt, { 0, outTop, clientWidth, outHeight });
    Move(b.wb, { 0, outTop, clientWidth, outHeight });
    return b;
}

int SplitterDragTop(int top, double offsetTwips, int clientHeight)
{
    int next = RoundHalfEven(top + offsetTwips);
    if (next > clientHeight - 32)
        next = clientHeight - 32;
    // Checked last, so 0 wins when the client height is below 32.
    if (next < 0)
        next = 0;
    return next;
}
