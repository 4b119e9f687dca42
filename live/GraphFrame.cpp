/*
 * Maps sample indexes and RSSI or rate values to pixels inside a GraphFrame, and sizes the frame's
 * label column and the plot's drop below the title. roundPixel turns non-finite values into 0 and
 * clamps huge ones before the int conversion.
 */
#include "live/GraphFrame.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace nimbrela {

namespace {

constexpr int kLeastLabelWidth = 34;

// Nearest integer, halves to even.
int roundPixel(double v) {
    if (!std::isfinite(v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

int GraphFrame::sampleX(int i, int n) const {
    const int d = n > 1 ? n - 1 : 1;
    // Integer division; the last sample lands at plotRight() - 2, and with n of 1 the one sample
    // sits at plotLeft().
    return plotLeft() + (i * (plotRight() - 2 - plotLeft())) / d;
}

GraphFrame graphFrame(int x, int y, int w, int h, int textHeight, int labelTextWidth, bool titleOverGrid) {
    GraphFrame f{x, y, w, h};
    f.labelWidth = labelColumnWidth(kLeastLabelWidth, labelTextWidth);
    if (!titleOverGrid) return f;
    // The highest label below the title's line; the plot never gives up more than half its height.
    const int highest = *std::max_element(std::begin(kRssiGridLevels), std::end(kRssiGridLevels));
    while (f.plotDrop < h / 2 && gridLabelTop(rssiY(f, highest), textHeight) < y + textHeight) ++f.plotDrop;
    return f;
}

int rssiY(const GraphFrame& f, int rssi) {
    rssi = std::clamp(rssi, -100, -30);
    // -100 dBm maps to bottom() and -30 to plotTop(); with a plot height of 140, -65 dBm is 70
    // pixels above the bottom.
    return f.bottom() - (f.plotHeight() * (rssi + 100)) / 70;
}

int rateY(const GraphFrame& f, double rate, double scale) {
    // Clamping to plotTop() keeps rates above `scale` on the top edge.
    return std::max(f.plotTop(), f.bottom() - roundPixel(rate / scale * f.plotHeight()));
}

int transmitY(const GraphFrame& f, double rate, double scale) {
    return std::max(f.plotTop(), f.bottom() - roundPixel(f.plotHeight() * (rate / scale)));
}

}  // namespace nimbrela
