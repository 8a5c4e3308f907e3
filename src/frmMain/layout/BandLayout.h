#pragma once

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

// Lays the bands out for a client area of clientWidth x clientHeight twips, starting from the
// current places. A move with a negative width or height is refused: that control keeps its
// current place and the later steps go on.
Bands layoutBands(const Bands& current, int clientWidth, int clientHeight);

// The splitter's new top during a drag: its top plus the pointer's offset (both twips), rounded
// to the nearest integer (halves to even), then kept at most clientHeight - 32 and at least 0.
int splitterDragTop(int top, double offsetTwips, int clientHeight);

// Where the layout puts the splitter bar whose top is stored at top (twips): as stored when that
// is at most clientHeight - 32, the lowest place a drag reaches; else at that place (0 when the
// client area is lower than 32). The stored top itself is left to the caller.
int splitterLayoutTop(int top, int clientHeight);

} // namespace entiform
