#pragma once

// What a survey point keeps of the scans taken there: each BSS once, with its
// RSSI averaged over the scans that heard it.

#include <vector>

#include "survey/SurveyData.h"
#include "wlan/ApEntry.h"

namespace nimbrela::survey {

BssInfo bssInfoOf(const ApEntry& entry);

// A BSS heard in only some of the scans is averaged over those; the result
// lists the strongest first.
std::vector<HeardBss> averageScans(const std::vector<std::vector<ApEntry>>& scans);

}  // namespace nimbrela::survey
