#pragma once

// The monitor window's drawings, rendered into a Canvas from plain data, so a
// test or a benchmark draws them without the window: the target list, the
// three graph modes and the event list.

#include <cstdint>
#include <string_view>

#include "monitor/EventList.h"
#include "monitor/GraphGeometry.h"
#include "monitor/MonitorSlots.h"

namespace nimbrela {

class Canvas;

enum GraphMode : int { kSmallGraphs = 0, kOverlay = 1, kChOccupancy = 2 };

// The target list: header band and one 18-pixel row per slot in use.
// `firstRow` is the slot shown in the first row when the list is scrolled.
void drawMonList(Canvas& canvas, const MonitorSlots& targets, int firstRow = 0);
// The target row under a press at y, -1 when none.
int monListRowAt(int y, int32_t targetCnt, int firstRow = 0);
// Rows a list of `heightPx` pixels shows whole below its header: at least 1.
int monListRowsShown(int heightPx);

// What the graph shows besides the targets.
struct GraphState {
    int mode = kSmallGraphs;
    int band = 1;       // chart band (0 2.4, 1 5, 2 6 GHz)
    int hoverIdx = -1;  // hovered legend row, -1 none
    const ChartSelection* chartSel = nullptr;
    std::string_view emptyText;  // the chart's text for a band without APs; empty: the monitor's
};

// Clears and draws the graph for the mode; returns the legend drawn (cnt 0
// when the mode drew none, so nothing can be hovered).
Legend drawGraph(Canvas& canvas, const MonitorSlots& targets, const GraphState& state);
// Clears and draws the chart of mode 2 from its table (the in-range targets); `targetCnt` picks the empty text.
Legend drawChOccupancy(Canvas& canvas, const std::vector<BandAp>& table, int32_t targetCnt, const GraphState& state);

// The event list: title and the newest lines that fit, the newest at the bottom.
void drawEventList(Canvas& canvas, const EventList& events);

}  // namespace nimbrela
