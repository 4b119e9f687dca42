#pragma once

// The maps of the active survey (TCP down and up, UDP jitter and loss,
// latency). Their figures are measured only where the surveyor ran the
// tests, so they are estimated from the points' values alone (inverse-distance
// weighting, see SignalField), unknown far from every measured point. Points where a test failed are left out, never drawn as zero.

#include "survey/maps/SurveyMap.h"

namespace nimbrela::survey {

// The map of an active kind (activeMetricOf(kind) is set).
SurveyMap buildActiveMap(const Project& project, const MapRequest& request);

// The points of the floor where a test failed, in recording order, with the
// reason of each failed test: for the report's list.
struct FailedPoint {
    int64_t pointId = 0;
    PlanPoint at;
    std::vector<ActiveResult> failures;
};
std::vector<FailedPoint> failedPoints(const Project& project, int64_t floorId);

// The requirement profiles of the project: the built-in radio terms of
// "音声" and "データ" with the project's throughput and latency terms
// ("voice" and "data" in the file) added.
std::vector<RequirementProfile> projectProfiles(const Project& project);

}  // namespace nimbrela::survey
