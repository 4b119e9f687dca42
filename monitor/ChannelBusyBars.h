#pragma once

// The channel chart's busy bars: under the bumps, one bar per 20 MHz channel
// as high as the share of time the adapter measured the channel busy, in the
// lowest quarter of the plot, with the share written over it and, above that,
// what the APs whose primary channel it is say in their BSS Load element. A
// stale or wrong AP shows as a figure far from the bar's. A channel of a
// drawn AP that the driver gives no busy time for says "-".

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/ChannelBusy.h"
#include "common/WindowPeers.h"
#include "monitor/ChannelChart.h"
#include "base/UiText.h"

namespace nimbrela {

struct BusyBar {
    int32_t channel = 0;
    int left = 0;   // pixels, the 20 MHz channel's edges
    int right = 0;
    int top = 0;    // the bar's top; the base line without a share
    std::string measured;  // "45%" or "-"
    std::string claimed;   // "AP 35%", "AP 30-35%"; "" when no AP there says
};

// The bars of one band (0 2.4, 1 5, 2 6 GHz): every channel of it with survey
// data and every primary channel of the APs of `view`, lowest channel first.
std::vector<BusyBar> busyBars(const std::vector<ChannelBusy>& busy, const std::vector<BandAp>& table,
                              const std::vector<int>& view, int band, const BandAxis& axis, const PlotRect& plot);

// Says what the bars and their figures are, at the top of the chart.
inline constexpr const char* kBusyBarsCaption = UI_TEXT_NOOP("monitor", "棒: 実測のチャネル使用率 / AP: BSS Loadの申告値");

// "AP 35%" for one figure, "AP 30-35%" for several; "" for none.
std::string claimedText(const std::vector<int32_t>& percents);

}  // namespace nimbrela
