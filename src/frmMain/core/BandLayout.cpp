// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "BandLayout.h"

#include "CommandButtons.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace entiform {

namespace {

// Move with the platform's rule: a negative width or height leaves the target as it was.
void Move(TwipsRect& target, const TwipsRect& to)
{
    if (to.Width < 0 || to.Height < 0)
        return;
    target = to;
}

int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Sums of stored positions, which may lie anywhere in the 32-bit range, kept within it.
int saturated(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

Bands layoutBands(const Bands& current, int clientWidth, int clientHeight)
{
    Bands b = current;
    Move(b.txtW, { 0, 0, clientWidth, b.pic.Top });
    Move(b.pic, { b.pic.Left, b.pic.Top, clientWidth, b.pic.Height });
    Move(b.pic2,
        { 0, saturated(std::int64_t { b.pic.Top } + b.pic.Height), clientWidth, b.pic2.Height });
    const int outTop = saturated(std::int64_t { b.pic2.Top } + b.pic2.Height);
    const int outHeight = saturated(std::int64_t { clientHeight } - b.pic2.Top - b.pic2.Height);
    Move(b.txt, { 0, outTop, clientWidth, outHeight });
    Move(b.wb, { 0, outTop, clientWidth, outHeight });
    return b;
}

int leastClientWidth() { return leastClientWidth(commandButtonRects()); }

int leastClientWidth(const std::array<TwipsRect, 6>& buttons)
{
    int width = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (commandButtonDefs()[i].visible)
            width = std::max(width, buttons[i].Left + buttons[i].Width);
    return width;
}

int leastClientHeight()
{
    return kLeastBoxHeight + kSplitterBarHeight + kCommandButtonHeight + kLeastBoxHeight;
}

int splitterLayoutTop(int top, int clientHeight)
{
    const int lowest = saturated(std::int64_t { clientHeight } - kSplitterBarHeight
        - kCommandButtonHeight - kLeastBoxHeight);
    return std::max(std::min(top, lowest), kLeastBoxHeight);
}

int splitterDragTop(int top, double offsetTwips, int clientHeight)
{
    // Clamped while still a double: a far pointer cannot overflow the conversion.
    const double next = std::clamp(static_cast<double>(top) + offsetTwips,
        static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    return splitterLayoutTop(roundHalfEven(next), clientHeight);
}

} // namespace entiform
