/*
 * Computes where the history graphs go, in pixels: sample x positions and curve segments from an
 * RSSI series, the small-graph grid with its cells and plots for mode 0, and the overlay plot for
 * mode 1. Nothing is drawn here; drawCurve and the window's layout use these rectangles.
 */
#include "monitor/HistoryGraph.h"

#include <algorithm>

namespace nimbrela {

int sampleX(int i, int n, const PlotRect& plot) {
    // With n samples the last sits at left + width; with one sample the divisor is 1, so it sits
    // at plot.left. E.g. n 5, width 100: i 2 gives left + 50.
    const int d = n > 1 ? n - 1 : 1;
    return plot.left + floorDivide(i * plot.width, d);
}

std::vector<Segment> curveSegments(std::span<const int32_t> samples, const PlotRect& plot) {
    std::vector<Segment> out;
    const int n = static_cast<int>(samples.size());
    for (int i = 1; i < n; ++i) {
        // Both ends must be valid, so one out-of-range sample drops the segments on both its
        // sides.
        if (samples[i - 1] == kOutOfRangeSample || samples[i] == kOutOfRangeSample) continue;
        out.push_back(
            {sampleX(i - 1, n, plot), levelY(samples[i - 1], plot), sampleX(i, n, plot), levelY(samples[i], plot)});
    }
    return out;
}

SmallGrid smallGrid(int32_t targetCount, int areaWidth, int areaHeight, const PanelText& t) {
    SmallGrid g;
    const int n = std::max<int32_t>(targetCount, 1);
    // Up to three targets get one column each, more get four: 6 targets give 4 columns and (6 + 3)
    // / 4 = 2 rows.
    g.cols = n <= 3 ? n : 4;
    g.rows = (n + g.cols - 1) / g.cols;
    // 8-pixel gaps lie between the cells and around them; a cell is at least 80 wide.
    g.cellWidth = std::max(floorDivide(areaWidth - 8 * (g.cols + 1), g.cols), 80);
    // At least the title line, the bottom line and a plot between them.
    g.cellHeight = std::max(floorDivide(areaHeight - 8 * (g.rows + 1), g.rows), t.grown(60, 2));
    return g;
}

Cell smallCell(const SmallGrid& g, int slot, int firstRow) {
    // Column slot % cols and row slot / cols minus firstRow, each step a cell plus 8; rows above
    // firstRow get a negative y.
    return {(g.cellWidth + 8) * (slot % g.cols) + 8, (g.cellHeight + 8) * (slot / g.cols - firstRow) + 8, g.cellWidth,
            g.cellHeight};
}

// E.g. area 200 high, cells 60: (200 - 8) / 68 = 2 whole rows.
int smallRowsShown(const SmallGrid& g, int areaHeight) { return std::max((areaHeight - 8) / (g.cellHeight + 8), 1); }

PlotRect smallPlot(const Cell& c, const PanelText& t) {
    const int labels = graphLabelColumn(t);
    // A cell lower than grown(48, 2) gets a plot only 20 high.
    return {c.x + labels, c.y + t.grown(14), std::max(c.width - labels - 6, 20),
            c.height < t.grown(48, 2) ? 20 : c.height - t.grown(28, 2)};
}

PlotRect overlayPlot(int areaWidth, int areaHeight, const PanelText& t) {
    return {graphLabelColumn(t), 6, plotWidthBesideLegend(areaWidth, t, 40), std::max(areaHeight - t.grown(20), 30)};
}

}  // namespace nimbrela
