/*
 * Turns a band and channel number into a centre frequency, and turns the adapter's busy readings
 * (tenths of a percent per frequency) into percent: one point's own figure, or each frequency's
 * mean over a set of points.
 */
#include "survey/maps/ChannelUseMap.h"

#include <algorithm>

namespace nimbrela::survey {

uint32_t channelFrequencyMhz(Band band, int32_t ch) {
    switch (band) {
    case Band::Ghz2_4:
        if (ch == 14) return 2484;
        // Channel 6, for example, gives 2407 + 5 × 6 = 2437 MHz; channel 14 is off the 5 MHz step
        // and is handled before the formula.
        return ch >= 1 && ch <= 13 ? static_cast<uint32_t>(2407 + 5 * ch) : 0;
    case Band::Ghz5: return ch >= 1 && ch <= 200 ? static_cast<uint32_t>(5000 + 5 * ch) : 0;
    case Band::Ghz6:
        if (ch == 2) return 5935;
        return ch >= 1 && ch <= 233 ? static_cast<uint32_t>(5950 + 5 * ch) : 0;
    case Band::Unknown: return 0;
    }
    return 0;
}

std::map<uint32_t, double> busyPercentByFrequency(const std::vector<const SurveyPoint*>& points) {
    std::map<uint32_t, std::pair<double, int>> sums;
    for (const SurveyPoint* p : points) {
        for (const ChannelUse& u : p->channelUse) {
            if (!u.busyPermille) continue;
            auto& [sum, count] = sums[u.freqMhz];
            sum += *u.busyPermille / 10.0;
            ++count;
        }
    }
    std::map<uint32_t, double> out;
    // Each count is at least one, because an entry exists only after a reading was added; points
    // with no reading for a frequency do not pull its mean down.
    for (const auto& [freq, s] : sums) out[freq] = s.first / s.second;
    return out;
}

std::optional<double> pointBusyPercent(const SurveyPoint& point, uint32_t freqMhz) {
    const auto it = std::find_if(point.channelUse.begin(), point.channelUse.end(),
                                 [&](const ChannelUse& u) { return u.freqMhz == freqMhz; });
    if (it == point.channelUse.end() || !it->busyPermille) return std::nullopt;
    return *it->busyPermille / 10.0;
}

}  // namespace nimbrela::survey
