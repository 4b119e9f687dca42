#pragma once

// Controls placed in rows at designed positions, made as wide as their
// captions need: a control that grows pushes the ones after it in its row to
// the right, as far as the gap before them does not take the push.

#include <vector>

#include "common/PixelRect.h"

namespace nimbrela {

struct RowSpan {
    int left = 0;
    int width = 0;
    bool operator==(const RowSpan&) const = default;
};

// `designed` in left-to-right order and the least width each one needs; the
// spans they get, `gap` pixels apart at least.
std::vector<RowSpan> flowRow(const std::vector<RowSpan>& designed, const std::vector<int>& needed, int gap);

}  // namespace nimbrela

namespace nimbrela {

struct ControlSize {
    int width = 0;
    int height = 0;
};

struct WrappedRow {
    std::vector<PixelRect> boxes;  // in the order of the designed ones
    int bottom = 0;                // one past the last line
};

// Controls designed in one row (`designed` left to right), each grown to the
// size it `needs`: they flow as flowRow places them, and one that would end
// past `right` starts a new line at the row's left, `gap` below the line
// before. A line as tall as the designed row keeps the designed tops; a taller
// one centres its controls in its height.
WrappedRow wrapRow(const std::vector<PixelRect>& designed, const std::vector<ControlSize>& needed, int gap, int right);

}  // namespace nimbrela
