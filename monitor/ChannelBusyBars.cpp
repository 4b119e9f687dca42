/*
 * Builds the busy bars of one band by merging survey shares and the claims of the drawn APs into
 * one ordered map keyed by channel number, then turning each map entry into a bar whose edges,
 * height and two labels come from the chart's axis and plot; the map's ordering gives the lowest
 * channel first.
 */
#include "monitor/ChannelBusyBars.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/BssListDecoder.h"

namespace nimbrela {

std::string claimedText(const std::vector<int32_t>& percents) {
    // No claims give an empty label.
    if (percents.empty()) return {};
    const auto [low, high] = std::minmax_element(percents.begin(), percents.end());
    std::string text = "AP " + std::to_string(*low);
    // The range appears only when the claims differ: {30, 35, 30} gives "AP 30-35%", {35, 35}
    // gives "AP 35%".
    if (*high != *low) text += "-" + std::to_string(*high);
    return text + "%";
}

std::vector<BusyBar> busyBars(const std::vector<ChannelBusy>& busy, const std::vector<BandAp>& table,
                              const std::vector<int>& view, int band, const BandAxis& axis, const PlotRect& plot) {
    struct Channel {
        std::optional<double> share;
        std::vector<int32_t> claims;
    };
    std::map<int32_t, Channel> channels;
    for (const ChannelBusy& c : busy) {
        const BandChannel at = bandAndChannel(c.freqMhz * 1000);
        // Survey entries of an unknown band or of another band are dropped.
        if (at.band == Band::Unknown || bandIndex(at.band) != band) continue;
        channels[at.ch].share = c.busyRatio;
    }
    for (const int i : view) {
        if (i < 0 || static_cast<size_t>(i) >= table.size()) continue;
        const BandAp& e = table[static_cast<size_t>(i)];
        // operator[] creates the entry even when the AP states no utilisation, so the primary
        // channel of every drawn AP gets a bar, with no share unless the survey gave one.
        Channel& c = channels[bumpExtent(e).primary];
        if (e.apUtilisationPercent >= 0) c.claims.push_back(e.apUtilisationPercent);
    }
    const int base = plot.top + plot.height;
    const int strip = plot.height / 4;  // the lowest quarter of the plot is 100 %
    std::vector<BusyBar> bars;
    for (const auto& [ch, c] : channels) {
        BusyBar b;
        b.channel = ch;
        // Two channel numbers either side span the 20 MHz channel.
        b.left = channelX(ch - 2, axis, plot);
        b.right = channelX(ch + 2, axis, plot);
        // The share scales the quarter strip: a plot height of 200 gives a strip of 50, and a
        // share of 0.45 gives 22.5, which lround takes to 23 px above the base.
        b.top = base - (c.share ? static_cast<int>(std::lround(*c.share * strip)) : 0);
        b.measured = busyPercentText(c.share);
        b.claimed = claimedText(c.claims);
        bars.push_back(std::move(b));
    }
    return bars;
}

}  // namespace nimbrela
