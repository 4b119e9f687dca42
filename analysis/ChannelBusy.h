#pragma once

// How busy each channel is, measured by the adapter, kept over the scans. The
// kernel's survey counters run on from the driver's start, so a channel's busy
// share is the busy time added since the last survey over the listening time
// added since then. A counter that went back (the driver reset it) starts
// afresh from zero; a channel without busy or listening time has no share.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "wlan/ChannelSurvey.h"

namespace nimbrela {

inline constexpr size_t kChannelBusyKept = 10;  // shares kept per channel for the mean

// One channel as the scans so far measured it.
struct ChannelBusy {
    uint32_t freqMhz = 0;
    std::optional<double> busyRatio;      // 0..1 between the last two surveys that gave one
    std::optional<double> meanBusyRatio;  // 0..1, mean of the last kChannelBusyKept shares
    std::optional<int32_t> noiseDbm;      // at the last survey that gave one

    bool operator==(const ChannelBusy&) const = default;
};

class ChannelBusyTracker {
public:
    // The survey read after a scan; channels it does not list keep what they had.
    void add(const std::vector<ChannelSurvey>& survey);
    // Every channel seen so far, lowest frequency first.
    std::vector<ChannelBusy> channels() const;
    // Forgets everything (another adapter, another source).
    void clear() { kept_.clear(); }

private:
    struct Kept {
        ChannelSurvey last;
        std::deque<double> shares;  // newest last
        ChannelBusy now;
    };
    std::map<uint32_t, Kept> kept_;
};

// The busy share of one interval: nullopt without both counters in both
// surveys or without listening time between them; counters that went back
// (a reset) count from zero. Held within 0..1.
std::optional<double> busyShare(const ChannelSurvey& before, const ChannelSurvey& after);

// "45%" for a share, "-" without one.
std::string busyPercentText(const std::optional<double>& ratio);

}  // namespace nimbrela
