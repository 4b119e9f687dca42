#pragma once

// The channel-occupancy chart (mode 2, and the channel view's chart): one band
// at a time, each AP a bump over its channel as wide as its channel width and
// as high as its RSSI. Its axis, its plot, its bumps and its table.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "analysis/ChannelExtent.h"
#include "monitor/GraphPlot.h"
#include "monitor/MonitorSlots.h"
#include "monitor/PanelText.h"
#include "common/WindowPeers.h"

namespace nimbrela {

inline constexpr int kChartMaxEntries = 256;

struct BandAxis {
    int first = 0;
    int last = 0;
    int axisMin = 0;
    int axisMax = 0;
    int step = 1;
};
// Axis of a band index (0 2.4 GHz, 1 5 GHz, 2 6 GHz; others count as 5 GHz).
BandAxis bandAxis(int band);
// 2.4 GHz for channels 1 … 14, 5 GHz for 32 … 177, 6 GHz for any other number:
// the band of a target whose band is not known.
Band bandOfChannel(int32_t ch);

// The chart plot (at the design font left 30, top 8; width W - 296 at least
// 60, height H - 24 at least 40).
PlotRect chartPlot(int areaWidth, int areaHeight, const PanelText& t = {});
// x of a channel tick or label (integer).
int channelX(int ch, const BandAxis& axis, const PlotRect& plot);

// The channel numbers a bump covers: the AP's whole channel around the centre
// its elements name, primary marked. The rule first laid down for this chart
// (width/20 channel numbers either side of the primary) drew an 80 MHz AP on
// 36~48 over 36-40 only; channel numbers lie 5 MHz apart, so the channel's
// real edges are taken instead.
ChannelExtent bumpExtent(const BandAp& e);
// Peak height in pixels above the base line.
int bumpPeak(int32_t rssi, const PlotRect& plot);
// The points of the bump of an entry, 61 for each 80 MHz segment (two for
// 80+80, joined along the base line); empty without a reading. A bump rises
// over the outer 2 channel numbers (10 MHz) on either side and is flat over
// the 20 MHz channels between, so a 20 MHz bump is a raised cosine and a
// wider one shows every channel it covers at the AP's level.
std::vector<Point> bumpPoints(const BandAp& e, const BandAxis& axis, const PlotRect& plot);
// The mark of the primary channel of a bump wider than 20 MHz: a line from the
// base line up to the bump at the primary channel; nothing for a bump of one
// 20 MHz channel or without a reading.
std::optional<std::pair<Point, Point>> primaryMark(const BandAp& e, const BandAxis& axis, const PlotRect& plot);

// The chart's table, refilled from the in-range targets before each drawing.
std::vector<BandAp> chartTableFromSlots(const MonitorSlots& targets);
// Indexes of the entries of one band (index 0..2; an unknown band counts as
// 5 GHz), in table order, at most 256.
std::vector<int> chartView(const std::vector<BandAp>& table, int band);

// "[選] " when marked + SSID + " " + BSSID + " " + RSSI + "dBm".
std::string chartLegendText(const BandAp& e, bool marked);
// The chart's empty state.
std::string_view chartEmptyText(int32_t targetCount);

}  // namespace nimbrela
