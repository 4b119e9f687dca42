#pragma once

// The monitor's graph, rendered into a Canvas from plain data, so a test or a
// benchmark draws it without the window: the small graphs (mode 0), the
// overlay (mode 1) or the channel-occupancy chart (mode 2). It is drawn in the
// canvas's font, its rows and margins grown or shrunk to it.

#include <string_view>

#include "monitor/ChartSelection.h"
#include "monitor/GraphLegend.h"
#include "monitor/MonitorSlots.h"

namespace nimbrela {

class Canvas;

enum GraphMode : int { kSmallGraphs = 0, kOverlay = 1, kChannelOccupancy = 2 };

// What the graph shows besides the targets.
struct GraphState {
    int mode = kSmallGraphs;
    int band = 1;            // chart band (0 2.4, 1 5, 2 6 GHz)
    int hoveredRow = -1;     // hovered legend row, -1 none
    int firstCellRow = 0;    // the first row of small graphs shown when they do not all fit
    int legendScrolled = 0;  // rows the legend is scrolled down when its rows do not all fit
    const ChartSelection* chartSelection = nullptr;
    std::string_view emptyText;  // the chart's text for a band without APs; empty: the monitor's
    // The adapter's busy share per channel, drawn as bars under the bumps; null: no bars.
    const std::vector<ChannelBusy>* channelBusy = nullptr;
};

// Clears and draws the graph for the mode; returns the legend drawn (rowsDrawn
// 0 when the mode drew none, so nothing can be hovered; its rows hidden below
// when they do not all fit).
Legend drawGraph(Canvas& canvas, const MonitorSlots& targets, const GraphState& state);

}  // namespace nimbrela
