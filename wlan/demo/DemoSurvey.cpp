/*
 * Accumulates the demo adapter's per-channel survey counters in a map keyed by frequency, so
 * channels() returns them lowest frequency first. advance visits each present AP at the
 * environment's current step. For that AP's channel it adds one dwell of listening time and sets a
 * fresh noise figure, and outside 6 GHz it also adds busy and receive time taken from busyPercent.
 */
#include "wlan/demo/DemoSurvey.h"

#include <algorithm>

#include "wlan/demo/DemoChannels.h"
#include "wlan/demo/DemoNoise.h"

namespace nimbrela::demo {

namespace {

constexpr uint64_t kSaltBusy = 0x5355;
constexpr uint64_t kSaltNoise = 0x5356;

}  // namespace

// Example: one AP sending BSS Load with utilisation 128 adds 128*100/255 = 50, halved to 25, plus
// 4 = 29, while an AP without BSS Load adds 6.
int busyPercent(const DemoEnvironment& env, Band band, uint8_t channel, uint64_t step) {
    int percent = 0;
    for (size_t i = 0; i < env.aps().size(); ++i) {
        const ApSpec& ap = env.aps()[i];
        const ApState s = env.stateOf(i);
        if (ap.band != band || !s.present || s.channel != channel) continue;
        // What an AP says of its channel is a fair start; one that says
        // nothing adds a little of its own traffic.
        percent += (ap.features & feature::kBssLoad) ? ap.utilisation * 100 / 255 / 2 + 4 : 6;
    }
    percent += noiseRange(noiseHash(env.seed(), kSaltBusy, channel, step), -3, 3);
    // The clamp keeps an empty channel at 5 even after a negative noise offset.
    return std::clamp(percent, 5, 92);
}

void DemoSurvey::advance(const DemoEnvironment& env) {
    const uint64_t step = env.step();
    for (size_t i = 0; i < env.aps().size(); ++i) {
        const ApSpec& ap = env.aps()[i];
        const ApState s = env.stateOf(i);
        if (!s.present) continue;
        const uint32_t freq = channelFrequencyMhz(ap.band, s.channel);
        ChannelSurvey& c = channels_[freq];
        // At step 3 a channel already holding 330 ms is skipped, so a further AP on it adds
        // nothing more.
        if (c.freqMhz == freq && c.activeMs && *c.activeMs >= step * kSurveyDwellMs) continue;  // done this step
        c.freqMhz = freq;
        c.activeMs = c.activeMs.value_or(0) + kSurveyDwellMs;
        const int floor = ap.band == Band::G24 ? -92 : -95;
        c.noiseDbm = floor + noiseRange(noiseHash(env.seed(), kSaltNoise, freq, step), -1, 1);
        // 6 GHz channels leave busy, receive and transmit time unset.
        if (ap.band == Band::G6) continue;
        // At 29 percent: 110*29/100 = 31 ms busy, of which 31*3/5 = 18 ms is counted as receive
        // time.
        const uint64_t busy = kSurveyDwellMs * static_cast<uint64_t>(busyPercent(env, ap.band, s.channel, step)) / 100;
        c.busyMs = c.busyMs.value_or(0) + busy;
        c.rxMs = c.rxMs.value_or(0) + busy * 3 / 5;
        c.txMs = c.txMs.value_or(0);
    }
}

std::vector<ChannelSurvey> DemoSurvey::channels() const {
    std::vector<ChannelSurvey> out;
    out.reserve(channels_.size());
    for (const auto& [freq, c] : channels_) out.push_back(c);
    return out;
}

}  // namespace nimbrela::demo
