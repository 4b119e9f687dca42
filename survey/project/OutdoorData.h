#pragma once

// An outdoor area: a floor whose places come from GPS. The floor keeps its
// plan (a metre grid, or a georeferenced image) and its points in metres as
// every floor does, so the maps, the estimator, the requirements and the
// report read it unchanged; the area says how those metres lie on the Earth.

#include <cstdint>
#include <optional>

#include "floor/PlanPoint.h"
#include "gps/GpsFix.h"

namespace nimbrela::survey {

struct OutdoorArea {
    int64_t floorId = 0;
    gps::GeoPoint origin;     // centre of the local projection
    PlanPoint originOnPlan;   // where the origin lies on the floor, metres
    double rotationDeg = 0;   // the plan's x axis, counter-clockwise from east
    bool operator==(const OutdoorArea&) const = default;
};

// A report of the receiver kept with the area, for the track and for checking
// where a scan was placed.
struct TrackFix {
    int64_t floorId = 0;
    gps::Fix fix;
    bool operator==(const TrackFix&) const = default;
};

}  // namespace nimbrela::survey
