#pragma once

// Where the channel-occupancy chart writes its numbers so that none runs into
// another: the channel numbers under the axis with the "ch" caption among
// them, and the channel numbers over the bumps.

#include <vector>

namespace nimbrela {

// A text span on the channel axis, in pixels: [left, right).
struct AxisSpan {
    int left = 0;
    int right = 0;
};
// Which channel numbers under the axis are written. In a narrow window the
// numbers would run together: a number that comes closer than `gap` pixels to
// the last written one is left out (its tick stays).
std::vector<bool> axisLabelsShown(const std::vector<AxisSpan>& labels, int gap = 3);
// Where the "ch" caption of `width` pixels starts: at `preferred` when no
// written number comes closer than `gap`, else in the free place nearest to
// it between `left` and `right`; the numbers keep their places.
int axisCaptionLeft(const std::vector<AxisSpan>& labels, const std::vector<bool>& shown, int width, int preferred,
                    int left, int right, int gap = 3);

// The channel number over a bump: its box where it would stand, in pixels.
struct PeakLabel {
    int channel = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
// Where the numbers over the bumps go, the first given choosing first: at its
// own place when no number placed before lies there; left out (-1) when the
// one there is the same channel (it already says it); else moved up to the
// nearest free place just above a number placed before, not above `minTop`,
// or left out when there is none. Gives their tops, so no two numbers are
// written over each other.
std::vector<int> peakLabelTops(const std::vector<PeakLabel>& labels, int minTop);

}  // namespace nimbrela
