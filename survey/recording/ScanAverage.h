#pragma once

// What a survey point keeps of the scans taken there: each BSS once, with its
// RSSI averaged over the scans that heard it.

#include <vector>

#include "survey/project/SurveyData.h"
#include "wlan/ApEntry.h"
#include "wlan/ConnectionQueries.h"
#include "wlan/WlanClient.h"

namespace nimbrela::survey {

BssInfo bssInfoOf(const ApEntry& entry);

// What the adapter holds now, decoded (without maker names: a survey keeps none).
std::vector<ApEntry> heardNow(WlanClient& client);

// A BSS heard in only some of the scans is averaged over those; the result
// lists the strongest first.
std::vector<HeardBss> averageScans(const std::vector<std::vector<ApEntry>>& scans);

// Gives each reading on the band of the noise figure's channel that figure;
// readings on other bands, and all of them without a figure, keep none.
void applyNoiseFloor(std::vector<HeardBss>& heard, const std::optional<NoiseFloor>& noise);

}  // namespace nimbrela::survey
