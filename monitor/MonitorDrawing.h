#pragma once

// The monitor window's drawings, rendered into a Canvas from plain data, so a
// test or a benchmark draws them without the window: the target list, the
// three graph modes and the event list. Each is drawn in the canvas's font,
// its rows and margins grown or shrunk to it.

#include <QFont>
#include <cstdint>
#include <string_view>

#include "monitor/EventList.h"
#include "monitor/GraphGeometry.h"
#include "monitor/MonitorSlots.h"
#include "monitor/PanelText.h"

namespace nimbrela {

class Canvas;
class Surface;

// The surface's canvas, drawing in the surface's (the window's) font.
Canvas& panelCanvas(Surface& surface);
// The measures of the canvas's font that the panels' layout follows.
PanelText panelText(Canvas& canvas);
// The same for panels drawn in `font`, before they are drawn.
PanelText panelText(const QFont& font);

enum GraphMode : int { kSmallGraphs = 0, kOverlay = 1, kChannelOccupancy = 2 };

// The target list: header band and one row per slot in use (18 pixels at the
// design font). `firstRow` is the slot shown in the first row when the list is scrolled.
void drawTargetList(Canvas& canvas, const MonitorSlots& targets, int firstRow = 0);

// What the graph shows besides the targets.
struct GraphState {
    int mode = kSmallGraphs;
    int band = 1;            // chart band (0 2.4, 1 5, 2 6 GHz)
    int hoveredRow = -1;       // hovered legend row, -1 none
    int firstCellRow = 0;    // the first row of small graphs shown when they do not all fit
    int legendScrolled = 0;  // rows the legend is scrolled down when its rows do not all fit
    const ChartSelection* chartSelection = nullptr;
    std::string_view emptyText;  // the chart's text for a band without APs; empty: the monitor's
};

// Clears and draws the graph for the mode; returns the legend drawn (rowsDrawn 0
// when the mode drew none, so nothing can be hovered; its rows hidden below
// when they do not all fit).
Legend drawGraph(Canvas& canvas, const MonitorSlots& targets, const GraphState& state);
// Clears and draws the chart of mode 2 from its table (the in-range targets); `targetCount` picks the empty text.
Legend drawChannelOccupancy(Canvas& canvas, const std::vector<BandAp>& table, int32_t targetCount, const GraphState& state);

// The event list: title and the newest lines that fit, the newest at the bottom.
void drawEventList(Canvas& canvas, const EventList& events);

}  // namespace nimbrela
