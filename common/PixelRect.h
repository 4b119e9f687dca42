#pragma once

// A rectangle in pixels for plain layout arithmetic, without Qt.

namespace nimbrela {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width; }    // one past the last column
    int bottom() const { return y + height; }  // one past the last row
    bool operator==(const PixelRect&) const = default;
};

}  // namespace nimbrela
