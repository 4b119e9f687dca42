#pragma once

// How an outdoor area's plan lies on the Earth: the local metric plane about
// the origin (gps/LocalProjection.h), turned by the area's rotation and moved
// to the origin's place on the plan (x right, y down).

#include <optional>

#include "gps/LocalProjection.h"
#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

PlanPoint planPointOf(const OutdoorArea& area, gps::GeoPoint p);
gps::GeoPoint geoPointOf(const OutdoorArea& area, PlanPoint p);

// The default side of a new area drawn on a metre grid, its origin (the
// first fix) in the middle.
inline constexpr double kDefaultAreaSideM = 1000;

// A plan whose scale and bearing come from two of its pixels whose places
// are known: the area (origin at the first known point) and the plan's metres
// per pixel. nullopt when the two pixels or the two places coincide.
struct KnownPoint {
    double xPx = 0;
    double yPx = 0;
    gps::GeoPoint at;
};
struct Georeference {
    OutdoorArea area;
    double metresPerPixel = 0;
};
std::optional<Georeference> georeferenceByTwoPoints(int64_t floorId, const KnownPoint& a, const KnownPoint& b);

}  // namespace nimbrela::survey
