#pragma once

// Where the APs probably stand: for each BSSID the centre of the points where
// it was heard strongest, weighted by received power.

#include <string>
#include <vector>

#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

struct EstimatedAp {
    MacAddress bssid;
    std::string ssid;
    PlanPoint at;
    int32_t strongestDbm = 0;
};

// Uses up to `strongestPoints` points per BSSID. Sorted by BSSID.
std::vector<EstimatedAp> estimateApPositions(const Project& project, const std::vector<const SurveyPoint*>& points,
                                             size_t strongestPoints = 4);

// One AP per device (BSSIDs that differ only in the last octet): the one
// heard strongest, so that the radios and virtual APs of one box make one mark.
std::vector<EstimatedAp> onePerDevice(std::vector<EstimatedAp> aps);

}  // namespace nimbrela::survey
