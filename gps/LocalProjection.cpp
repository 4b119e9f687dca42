/*
 * Fixes the metres per radian north and east once, at the origin's latitude. toLocal scales degree
 * differences by them and toGeo divides them back out, wrapping longitude at ±180°.
 */
#include "gps/LocalProjection.h"

#include <cmath>
#include <numbers>

namespace nimbrela::gps {

namespace {

constexpr double kSemiMajorM = 6378137.0;              // WGS 84 a
constexpr double kFlattening = 1 / 298.257223563;      // WGS 84 f
constexpr double kEccentricity2 = kFlattening * (2 - kFlattening);
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

}  // namespace

LocalProjection::LocalProjection(GeoPoint origin) : origin_(origin) {
    const double phi = origin.latDeg * kRadiansPerDegree;
    const double s = std::sin(phi);
    const double w = 1 - kEccentricity2 * s * s;
    const double meridian = kSemiMajorM * (1 - kEccentricity2) / (w * std::sqrt(w));  // M
    const double primeVertical = kSemiMajorM / std::sqrt(w);                         // N
    metresPerRadianNorth_ = meridian;
    // At the equator N = a, so a degree east is about 111,319 m; M there is a(1 − e²), about
    // 110,574 m per degree north.
    metresPerRadianEast_ = primeVertical * std::cos(phi);
}

LocalMetres LocalProjection::toLocal(GeoPoint p) const {
    double dLon = p.lonDeg - origin_.lonDeg;
    // Across the antimeridian the short way round.
    if (dLon > 180) dLon -= 360;
    if (dLon < -180) dLon += 360;
    return {dLon * kRadiansPerDegree * metresPerRadianEast_,
            (p.latDeg - origin_.latDeg) * kRadiansPerDegree * metresPerRadianNorth_};
}

GeoPoint LocalProjection::toGeo(LocalMetres m) const {
    double lon = origin_.lonDeg + m.eastM / metresPerRadianEast_ / kRadiansPerDegree;
    // Wraps the result back into −180..180: from an origin at 179°, 2° east gives −179°.
    if (lon > 180) lon -= 360;
    if (lon < -180) lon += 360;
    return {origin_.latDeg + m.northM / metresPerRadianNorth_ / kRadiansPerDegree, lon};
}

}  // namespace nimbrela::gps
