// Where the shell's window goes: centred in the screen's work area and, at the start, no larger than it.
#pragma once

// A rectangle of the screen in pixels (the work area: the screen less its panels).
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The largest zoom, never above `zoom`, at which a frame of frameWidth × frameHeight points fits the area
// together with its window frame (`decorationWidth` and `decorationHeight` pixels around it). `zoom` itself
// when the area or the frame has no size, or when the decorations alone fill the area.
float zoomToFitArea(const ScreenArea& area, float frameWidth, float frameHeight, float zoom,
                    int decorationWidth, int decorationHeight);

// The outer top-left corner that centres a window of the outer size in the area; a window larger than the
// area starts at its left or top edge, so its title bar stays on the screen.
void centreInArea(const ScreenArea& area, int outerWidth, int outerHeight, int* x, int* y);
