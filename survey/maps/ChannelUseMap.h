#pragma once

// The channel-use map ("チャネル使用率"): how much of the time the channel of
// the strongest AP was busy, as the adapter measured it at the points. At a
// point it is that point's own figure; between the points, the channel's mean
// over the map's points (how busy a channel is depends far more on the channel
// than on where on the floor it is measured).

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

// The centre frequency of a 20 MHz channel, 0 outside the bands.
uint32_t channelFrequencyMhz(Band band, int32_t ch);

// Each channel's mean busy share in percent over the points that measured it.
std::map<uint32_t, double> busyPercentByFrequency(const std::vector<const SurveyPoint*>& points);

// The point's own busy share of the channel in percent; nullopt where it has none.
std::optional<double> pointBusyPercent(const SurveyPoint& point, uint32_t freqMhz);

}  // namespace nimbrela::survey
