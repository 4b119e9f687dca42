#pragma once

// One map of a floor, as the window, the report and the heatmap command show
// it: the values at the points, the estimated raster over the floor with the
// standard error of every cell, and how far the raster can be trusted (the
// leave-one-out error). Every map is built from each BSS's estimated signal
// (see SignalField): the signal of the strongest, the second, the SNR, the
// rate, the overlap are worked out cell by cell from those, as at a point
// from its readings. A cell is unknown where the strongest BSS's standard
// error passes the threshold.

#include <optional>
#include <vector>

#include "survey/maps/MapGrid.h"
#include "survey/maps/MapValues.h"
#include "survey/maps/Requirements.h"
#include "survey/maps/SignalField.h"

namespace nimbrela::survey {

struct MapRequest {
    int64_t floorId = 0;
    MapOptions options;
    std::vector<int64_t> excludedPoints;
    double cellM = 0.25;
    InterpolationSettings interpolation;
    EstimatorKind estimator = EstimatorKind::Model;
    double unknownAboveDb = 6.0;  // standard error beyond which a cell is unknown
    // The raster to work out, such as the part of the plan in view at the
    // screen's resolution; without it, the whole floor in cells of cellM.
    std::optional<GridSpec> grid;
};

// How one BSS of the map's selection was estimated.
struct BssFit {
    MacAddress bssid;
    std::string ssid;
    size_t readings = 0;
    FieldFit fit;
};

struct SurveyMap {
    PointValues points;
    MapGrid grid;
    std::optional<double> errorDb;  // leave-one-out, in the map's unit
    std::vector<BssFit> fits;       // the most readings first
};

// One line per BSS of the map: how it was estimated ("指数 2.4、1 m で
// −38 dBm、ばらつき 1.8 dB ..."), for the report and the command line.
std::vector<std::string> fitLines(const SurveyMap& map);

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
