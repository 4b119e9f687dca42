#pragma once

// What every graph of the monitor shares: the plot rectangle, its RSSI scale
// with the level grid and its labels, and the curve palette.

#include <array>
#include <cstdint>
#include <vector>

#include "monitor/PanelText.h"
#include "base/Rgb.h"

namespace nimbrela {

struct PlotRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Integer division with the fraction dropped toward minus infinity, as the
// drawing formulas mean it for negative numerators too (a zero divisor counts as 1).
int floorDivide(int numerator, int divisor);

// Curve colour of slot or legend row k (eight colours, repeating).
Rgb graphColor(int k);
// Three quarters of the way to white: v + (765 - 3v) / 4 per channel, truncated.
Rgb fadeColor(Rgb c);

// The levels of the grid lines and labels.
inline constexpr std::array<int, 4> kGraphLevels{-30, -50, -70, -90};

// y of an RSSI, clamped to -100 … -30.
int levelY(int32_t rssi, const PlotRect& plot);
// The tops of the level labels (kGraphLevels order) of `textHeight` pixels
// beside their grid lines, kept between `minTop` and `maxBottom`; -1 for a
// label that would run into the one above or leave that space (its line stays).
std::vector<int> levelLabelTops(const PlotRect& plot, int textHeight, int minTop, int maxBottom);

// The level labels' column left of the overlay and the chart (30 at the design font).
int graphLabelColumn(const PanelText& t);
// The width a plot right of the label column keeps beside the legend (the
// legend's text, its swatch and the room after it), at least `least`.
int plotWidthBesideLegend(int areaWidth, const PanelText& t, int least);

}  // namespace nimbrela
