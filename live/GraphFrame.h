#pragma once

// Pixel geometry of the live window's two graphs inside a graph rectangle
// (x, y, w, h): the axis labels' column on the left, the plot's frame to the
// right of it, the x of every sample and the y of every value.

#include "common/GraphLabels.h"

namespace nimbrela {

struct GraphFrame {
    int x, y, w, h;
    // The axis labels' column left of the plot.
    int labelWidth = 34;
    // How far below y the plot starts, so that the title keeps its line
    // above the highest grid label.
    int plotDrop = 0;

    int bottom() const { return y + h; }
    int right() const { return x + w; }
    int plotLeft() const { return x + labelWidth; }
    int plotRight() const { return right() - 4; }
    int plotTop() const { return y + plotDrop; }
    int plotHeight() const { return h - plotDrop; }
    // Sample i of n; the samples present always spread over the whole width.
    int sampleX(int i, int n) const;
};

// The RSSI graph's grid levels, each with its label on the left.
inline constexpr int kRssiGridLevels[] = {-40, -60, -80};

// The frame of a graph in (x, y, w, h) whose texts are `textHeight` pixels
// high and whose widest axis label is `labelTextWidth`: the label column
// grows for labels wider than it, and with `titleOverGrid` the plot starts
// low enough for the grid labels to stay below the title's line.
GraphFrame graphFrame(int x, int y, int w, int h, int textHeight, int labelTextWidth, bool titleOverGrid);

// Vertical position of an RSSI value (clamped to -100..-30 dBm).
int rssiY(const GraphFrame& f, int rssi);
// Vertical position of a rate on scale `scale`; above the scale runs along the top edge.
int rateY(const GraphFrame& f, double rate, double scale);
// The same for the transmit curve, computed as h x (rate / scale).
int transmitY(const GraphFrame& f, double rate, double scale);

}  // namespace nimbrela
