#pragma once

// Where a window opens and how large, from the screen's available area and
// the scan window's place: plain rectangles in pixels, so every case can be
// checked without a screen.

#include "common/PixelRect.h"

namespace nimbrela {

// A window's or a screen's area.
using ScreenRect = PixelRect;

// What the window manager adds around a window's client area.
struct FrameSize {
    int width = 16;   // both borders
    int height = 40;  // title bar and borders
};

// The client size for `wanted` so that the framed window fits the available
// area: scaled down as a whole, so the window keeps its proportions, and
// never below `least` (a window needs its controls).
struct ClientSize {
    int width = 0;
    int height = 0;
    bool operator==(const ClientSize&) const = default;
};
ClientSize clientSizeInside(ClientSize wanted, ClientSize least, ScreenRect available, FrameSize frame = {});

// The client size for a window designed at `designed` in a font of
// `designPoints` when its font has `points`: larger in proportion to a larger
// font, so its texts keep their room; as designed at the design font and
// below (its parts keep their least sizes). Fit the result with clientSizeInside.
ClientSize grownForFont(ClientSize designed, double points, double designPoints);

// The framed rectangle a secondary window of framed size `size` opens at:
// right of the scan window's frame, else left of it, where it fits whole;
// otherwise at the screen's side with more room, below the scan window's
// controls (the top `controlsHeight` pixels of its frame) when the height
// allows. Always inside the available area as far as its size allows.
ScreenRect placeBeside(ScreenRect scanWindow, int controlsHeight, ClientSize size, ScreenRect available);

// The framed rectangle `window` moved (not resized) as little as it takes to
// lie inside the available area; a side larger than the area starts at its start.
ScreenRect movedInside(ScreenRect window, ScreenRect available);

}  // namespace nimbrela
