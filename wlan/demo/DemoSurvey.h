#pragma once

// The demo adapter's survey data: every channel a demo AP uses, each scan
// adding one dwell to the channel's counters. How busy a channel is follows
// the APs on it (their own BSS Load figure where they send one, a small share
// where they do not) with a little noise, so the measured figure and what the
// APs say differ as they do in an office. The 6 GHz channels report noise and
// listening time but no busy time, as drivers that do not measure there.

#include <cstdint>
#include <map>
#include <vector>

#include "wlan/ChannelSurvey.h"
#include "wlan/demo/DemoEnvironment.h"

namespace nimbrela::demo {

inline constexpr uint64_t kSurveyDwellMs = 110;  // listening time on each channel per scan

class DemoSurvey {
public:
    // One scan more on every channel, as the environment stands at its current step.
    void advance(const DemoEnvironment& env);
    // The counters of every channel scanned so far, lowest frequency first.
    std::vector<ChannelSurvey> channels() const;

private:
    std::map<uint32_t, ChannelSurvey> channels_;  // by frequency
};

// The busy share in percent of one channel at one step (5 … 92).
int busyPercent(const DemoEnvironment& env, Band band, uint8_t channel, uint64_t step);

}  // namespace nimbrela::demo
