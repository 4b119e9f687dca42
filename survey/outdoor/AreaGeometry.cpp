#include "survey/outdoor/AreaGeometry.h"

#include <cmath>
#include <numbers>

namespace nimbrela::survey {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

}  // namespace

// The plan's axes in the local plane: x along (cos θ, sin θ), y (down on the
// plan) along (sin θ, -cos θ); the matrix is its own inverse.
PlanPoint planPointOf(const OutdoorArea& area, gps::GeoPoint p) {
    const gps::LocalMetres m = gps::LocalProjection(area.origin).toLocal(p);
    const double c = std::cos(area.rotationDeg * kRadiansPerDegree);
    const double s = std::sin(area.rotationDeg * kRadiansPerDegree);
    return {area.originOnPlan.xM + m.eastM * c + m.northM * s, area.originOnPlan.yM + m.eastM * s - m.northM * c};
}

gps::GeoPoint geoPointOf(const OutdoorArea& area, PlanPoint p) {
    const double dx = p.xM - area.originOnPlan.xM;
    const double dy = p.yM - area.originOnPlan.yM;
    const double c = std::cos(area.rotationDeg * kRadiansPerDegree);
    const double s = std::sin(area.rotationDeg * kRadiansPerDegree);
    return gps::LocalProjection(area.origin).toGeo({dx * c + dy * s, dx * s - dy * c});
}

std::optional<Georeference> georeferenceByTwoPoints(int64_t floorId, const KnownPoint& a, const KnownPoint& b) {
    const double pxX = b.xPx - a.xPx;
    const double pxY = b.yPx - a.yPx;
    const double pixels = std::hypot(pxX, pxY);
    const gps::LocalMetres w = gps::LocalProjection(a.at).toLocal(b.at);
    const double metres = std::hypot(w.eastM, w.northM);
    if (pixels < 1 || metres < 0.01) return std::nullopt;
    Georeference g;
    g.metresPerPixel = metres / pixels;
    // The plan vector is the local one with north flipped (y down), turned by θ.
    const double theta = std::atan2(pxY, pxX) - std::atan2(-w.northM, w.eastM);
    double degrees = std::remainder(theta / kRadiansPerDegree, 360.0);
    g.area.floorId = floorId;
    g.area.origin = a.at;
    g.area.originOnPlan = {a.xPx * g.metresPerPixel, a.yPx * g.metresPerPixel};
    g.area.rotationDeg = degrees;
    return g;
}

}  // namespace nimbrela::survey
