#pragma once

// What the planned APs would give on a floor: the level of each planned
// radio at every place, from the floor design's propagation model, and from
// those levels the same maps as a survey draws (signal, secondary, SNR,
// overlap, rate) with the survey's own rules, so a prediction and a survey
// compare cell by cell on the same scales.

#include <vector>

#include "survey/maps/Requirements.h"
#include "survey/maps/SurveyMap.h"
#include "survey/planning/FloorDesign.h"

namespace nimbrela::survey {

// A planned AP heard on the floor being predicted: one of its own, or one
// `floorsAway` floors above or below.
struct PlacedAp {
    const PlannedAp* ap = nullptr;
    int floorsAway = 0;
};

// The floor's own APs.
std::vector<PlacedAp> ownAps(const FloorDesign& design);

// Free space over the first metre, then the model's exponent, over a 3-D
// distance `distanceM` (at least 1 m).
double pathLossDb(const PropagationModel& model, uint32_t frequencyMhz, double distanceM);

// The 3-D distance from an AP to a client at `at`.
double distanceToAp(const PropagationModel& model, const PlacedAp& ap, PlanPoint at);

// The level of one radio of an AP at a place, walls crossed exactly.
double predictedRssiDbm(const FloorDesign& design, const PlacedAp& ap, const PlannedRadio& radio, PlanPoint at);

// The planned radios as the BSSs of a project (one SSID, the radios of an AP
// one device), so that the survey's map rules apply to them unchanged.
// BSS i is radio `radioOf[i].second` of AP `radioOf[i].first`.
struct PlannedBsses {
    Project project;
    std::vector<std::pair<size_t, size_t>> radioOf;
};
PlannedBsses plannedBsses(const std::vector<PlacedAp>& aps);

struct PredictionRequest {
    MapOptions options;
    double widthM = 0;
    double heightM = 0;
    double cellM = 0.25;
};

// The map of the request's kind over the floor, every cell known (the
// error map: the model's own error is unknown, so all NaN).
MapGrid predictMap(const FloorDesign& design, const std::vector<PlacedAp>& aps, const PredictionRequest& request);

// The requirement over the floor from the predicted maps.
RequirementResult predictRequirement(const FloorDesign& design, const std::vector<PlacedAp>& aps,
                                     const RequirementProfile& profile, const PredictionRequest& base);

}  // namespace nimbrela::survey
