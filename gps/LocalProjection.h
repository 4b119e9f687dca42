#pragma once

// The local metric plane of an outdoor area: an equirectangular projection
// about the origin with the WGS 84 radii of curvature at the origin's
// latitude (east = Δλ·N·cos φ0, north = Δφ·M). Distances from the origin
// come out within 2 cm of the geodesic at 1 km (5 cm at 60° latitude) and
// 8 cm at 2 km; the error grows with the square of the distance
// (tests/survey/OutdoorGeometryTest.cpp measures it).

#include "gps/GpsFix.h"

namespace nimbrela::gps {

struct LocalMetres {
    double eastM = 0;
    double northM = 0;
};

class LocalProjection {
public:
    explicit LocalProjection(GeoPoint origin);

    GeoPoint origin() const { return origin_; }
    LocalMetres toLocal(GeoPoint p) const;
    GeoPoint toGeo(LocalMetres m) const;

private:
    GeoPoint origin_;
    double metresPerRadianNorth_ = 0;
    double metresPerRadianEast_ = 0;
};

}  // namespace nimbrela::gps
