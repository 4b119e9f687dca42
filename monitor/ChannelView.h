#pragma once

// The channel view window's plain logic: which of the shown APs its chart
// draws for a band, which bump or legend row lies under the mouse, and what a
// click there chooses. The chart itself is the monitor's occupancy chart.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/WindowPeers.h"
#include "monitor/ChannelChart.h"
#include "monitor/GraphLegend.h"
#include "base/UiText.h"

namespace nimbrela {

inline constexpr std::string_view kChannelViewCaption = UI_TEXT_NOOP("monitor", "Nimbrela - チャネル図");
inline constexpr std::string_view kChannelViewEmpty = UI_TEXT_NOOP("monitor", "(このバンドに表示中のAPなし)");
// The band chooser's items, for band index 0, 1, 2.
inline constexpr std::array<std::string_view, 3> kChannelViewBands{"2.4GHz", "5GHz", "6GHz"};

// The legend row of the bump under (x, y), -1 when none: the point lies
// between the base line and a bump's curve, and where bumps overlap, the one
// whose curve passes nearest above the point (the innermost) is taken.
// `view` holds the table indexes the chart draws, in legend order.
int bumpAt(const std::vector<BandAp>& table, const std::vector<int>& view, const BandAxis& axis, const PlotRect& plot,
           int x, int y);

// The chart row under the mouse: a legend row, else a bump; -1 when neither.
int chartRowAt(const Legend& legend, const std::vector<BandAp>& table, const std::vector<int>& view,
               const BandAxis& axis, const PlotRect& plot, int x, int y);

// "5GHz: 12 AP"
std::string channelViewCount(int band, size_t apCount);

}  // namespace nimbrela
