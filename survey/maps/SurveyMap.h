#pragma once

// One map of a floor, as the window, the report and the heatmap command show
// it: the values at the points, the interpolated raster over the floor, and
// how far the raster can be trusted (the leave-one-out error).

#include <optional>
#include <vector>

#include "survey/maps/Interpolator.h"
#include "survey/maps/MapValues.h"
#include "survey/maps/Requirements.h"

namespace nimbrela::survey {

struct MapRequest {
    int64_t floorId = 0;
    MapOptions options;
    std::vector<int64_t> excludedPoints;
    double cellM = 0.25;
    InterpolationSettings interpolation;
};

struct SurveyMap {
    PointValues points;
    MapGrid grid;
    std::optional<double> errorDb;  // leave-one-out, in the map's unit
};

// What a floor's maps cover, in metres from (0, 0): the plan when its size is
// known, else the points with the reach around them.
struct FloorExtent {
    double widthM = 0;
    double heightM = 0;
};
FloorExtent floorExtent(const Project& project, int64_t floorId, double reachM);

SurveyMap buildMap(const Project& project, const MapRequest& request);

// The requirement over the floor, from the maps its conditions need (built on
// the raster of `base`, with its selection and options).
RequirementResult requirementMap(const Project& project, const RequirementProfile& profile, const MapRequest& base);

}  // namespace nimbrela::survey
