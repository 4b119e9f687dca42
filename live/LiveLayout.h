#pragma once

// Where the live window's parts lie, in pixels, from its client size and what
// its texts need in the window's font. Left: the status box over the two
// graphs. Right column: the interval and rate-scale choices against the right
// edge, the test buttons, the test statistics, the history's title and the
// history list down to the bottom. Every part keeps its designed place and
// size unless its text needs more: a taller part pushes the ones below it, a
// wider row widens the right column, and the graphs keep what remains.

#include <functional>
#include <optional>

#include "common/PixelRect.h"

namespace nimbrela {

// The least sizes the texts need in the current fonts, in pixels.
struct LiveTextNeeds {
    int intervalLabelWidth = 0;
    int rateLabelWidth = 0;
    int choiceWidth = 0;      // both drop-down lists, for their longest item
    int choiceHeight = 0;     // a row of a label and its drop-down list
    int testButtonWidth = 0;  // for the longer of its two captions
    int csvButtonWidth = 0;
    int buttonHeight = 0;
    int statusHeight = 0;       // the status box, for its longest text
    int statsHeight = 0;        // the test statistics, for their longest text
    int historyTitleWidth = 0;  // the history's title on one line
    // The title's height when it is given `width` pixels (it may wrap).
    std::function<int(int width)> historyTitleHeight;
};

struct LivePlaces {
    PixelRect status;
    PixelRect graphs;
    PixelRect intervalLabel;
    PixelRect intervalChoice;
    PixelRect rateLabel;
    PixelRect rateChoice;
    PixelRect testButton;
    PixelRect csvButton;
    PixelRect stats;
    PixelRect historyTitle;
    PixelRect history;
};

// The client size the window opens at, and below which nothing moves.
inline constexpr int kLiveClientWidth = 680;
inline constexpr int kLiveClientHeight = 440;
inline constexpr int kLiveLeastClientWidth = 200;
inline constexpr int kLiveLeastClientHeight = 134;

// The places for a client of `width` x `height`; nullopt when it is smaller
// than the least size (the parts then stay where they are).
std::optional<LivePlaces> liveLayout(int width, int height, const LiveTextNeeds& needs);

}  // namespace nimbrela
