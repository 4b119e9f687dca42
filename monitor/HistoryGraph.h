#pragma once

// Where the RSSI history graphs go: the curves, the small graphs of mode 0
// (one per target, in a grid) and the overlay plot of mode 1.

#include <cstdint>
#include <span>
#include <vector>

#include "monitor/GraphPlot.h"
#include "monitor/MonitorSlots.h"
#include "monitor/PanelText.h"

namespace nimbrela {

struct Segment {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool operator==(const Segment&) const = default;
};

// x of sample i of n: every series spans the whole plot width.
int sampleX(int i, int n, const PlotRect& plot);
// The segments of one curve: only between two neighbouring valid samples, so
// the out-of-range marker leaves a gap on both of its sides.
std::vector<Segment> curveSegments(std::span<const int32_t> samples, const PlotRect& plot);
inline std::vector<Segment> curveSegments(const MonitorSlot& s, const PlotRect& plot) {
    return curveSegments(s.rssiHistory.values(), plot);
}

// Mode 0: one small graph per target.
struct SmallGrid {
    int cols = 1;
    int rows = 1;
    int cellWidth = 80;
    int cellHeight = 60;
};
struct Cell {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
SmallGrid smallGrid(int32_t targetCount, int areaWidth, int areaHeight, const PanelText& t = {});
// The cell of a slot when the grid is scrolled down by `firstRow` rows.
Cell smallCell(const SmallGrid& grid, int slot, int firstRow = 0);
// Rows of cells an area `areaHeight` pixels high shows whole: at least 1.
int smallRowsShown(const SmallGrid& grid, int areaHeight);
// The plot inside a cell: right of the level labels, below the title line,
// above the line of "古", the count and "最新".
PlotRect smallPlot(const Cell& cell, const PanelText& t = {});

// Mode 1: the overlay plot (left 30, top 6 at the design font).
PlotRect overlayPlot(int areaWidth, int areaHeight, const PanelText& t = {});

}  // namespace nimbrela
