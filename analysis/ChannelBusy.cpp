/*
 * Turns pairs of running channel-survey counters into busy shares. For each frequency it keeps the
 * latest share, a mean of recent shares and the last noise reading. add must get surveys in time
 * order, since each survey is compared with the previous one for its frequency.
 */
#include "analysis/ChannelBusy.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace nimbrela {

std::optional<double> busyShare(const ChannelSurvey& before, const ChannelSurvey& after) {
    if (!after.activeMs || !after.busyMs || !before.activeMs || !before.busyMs) return std::nullopt;
    // A reset makes the counters smaller than before: they count from zero again.
    const bool reset = *after.activeMs < *before.activeMs || *after.busyMs < *before.busyMs;
    // Before: active 1000, busy 200. After: 3000 and 700. That gives 500 over 2000, a share of
    // 0.25.
    const uint64_t active = reset ? *after.activeMs : *after.activeMs - *before.activeMs;
    const uint64_t busy = reset ? *after.busyMs : *after.busyMs - *before.busyMs;
    if (active == 0) return std::nullopt;
    return std::clamp(static_cast<double>(busy) / static_cast<double>(active), 0.0, 1.0);
}

void ChannelBusyTracker::add(const std::vector<ChannelSurvey>& survey) {
    for (const ChannelSurvey& c : survey) {
        if (c.freqMhz == 0) continue;
        auto [at, added] = kept_.try_emplace(c.freqMhz);
        Kept& k = at->second;
        k.now.freqMhz = c.freqMhz;
        // A channel's first survey only becomes the baseline; a share needs a second one.
        if (!added) {
            if (const std::optional<double> share = busyShare(k.last, c)) {
                k.shares.push_back(*share);
                // Keeps at most kChannelBusyKept shares, dropping the oldest, so the mean covers
                // only recent intervals.
                if (k.shares.size() > kChannelBusyKept) k.shares.pop_front();
                k.now.busyRatio = share;
                k.now.meanBusyRatio =
                    std::accumulate(k.shares.begin(), k.shares.end(), 0.0) / static_cast<double>(k.shares.size());
            }
        }
        if (c.noiseDbm) k.now.noiseDbm = c.noiseDbm;
        // The baseline moves on even when this interval gave no share.
        k.last = c;
    }
}

std::vector<ChannelBusy> ChannelBusyTracker::channels() const {
    std::vector<ChannelBusy> out;
    out.reserve(kept_.size());
    for (const auto& [freq, k] : kept_) out.push_back(k.now);
    return out;
}

std::string busyPercentText(const std::optional<double>& ratio) {
    if (!ratio) return "-";
    return std::to_string(static_cast<int>(std::lround(*ratio * 100.0))) + "%";
}

}  // namespace nimbrela
