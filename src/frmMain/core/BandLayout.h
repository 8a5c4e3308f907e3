// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <array>

namespace entiform {

// A control's place and size in twips, as Move takes them.
struct TwipsRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// The four bands of the client area, from top to bottom.
struct Bands {
    TwipsRect txtW; // input box
    TwipsRect pic; // splitter bar
    TwipsRect pic2; // button strip
    TwipsRect txt; // output box
    TwipsRect wb; // preview pane, same place as txt
};

inline constexpr int kSplitterBarHeight = 40; // twips
// The least height the layout leaves the input box above the bar and the output area below the
// strip (twips): room for a line of text and the scroll bar's arrows.
inline constexpr int kLeastBoxHeight = 600;

// The least client area at which every control shows (twips): as wide as the visible command
// buttons (at their designed places unless given), as high as both boxes at their least height
// with the bar and the strip between them.
int leastClientWidth();
int leastClientWidth(const std::array<TwipsRect, 6>& buttons);
int leastClientHeight();

// Lays the bands out for a client area of clientWidth x clientHeight twips, starting from the
// current places. A move with a negative width or height is refused: that control keeps its
// current place and the later steps go on.
Bands layoutBands(const Bands& current, int clientWidth, int clientHeight);

// The splitter's new top during a drag: its top plus the pointer's offset (both twips), rounded
// to the nearest integer (halves to even), then kept within splitterLayoutTop's range.
int splitterDragTop(int top, double offsetTwips, int clientHeight);

// Where the layout puts the splitter bar whose top is stored at top (twips), in a client area
// clientHeight twips high: the top kept between kLeastBoxHeight (the input box's least height)
// and the lowest place that leaves the strip and an output area of kLeastBoxHeight below the
// bar. In a client area lower than leastClientHeight (a minimized window) the input box's least
// height wins. The stored top itself is left to the caller.
int splitterLayoutTop(int top, int clientHeight);

} // namespace entiform
