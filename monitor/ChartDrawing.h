#pragma once

// The channel-occupancy chart, rendered into a Canvas from its table: the
// monitor's graph in mode 2 and the channel view's chart.

#include <cstdint>
#include <vector>

#include "monitor/GraphDrawing.h"
#include "monitor/GraphLegend.h"
#include "common/WindowPeers.h"

namespace nimbrela {

class Canvas;

// Clears and draws the chart of `state.band` from its table (the monitor's
// in-range targets, or the APs the channel view shows); `targetCount` picks
// the empty text. Returns the legend drawn.
Legend drawChannelOccupancy(Canvas& canvas, const std::vector<BandAp>& table, int32_t targetCount,
                            const GraphState& state);

}  // namespace nimbrela
