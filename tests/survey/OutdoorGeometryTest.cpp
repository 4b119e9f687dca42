// The local metric plane of outdoor areas against the WGS 84 geodesic, the
// plan of an area turned and moved, and georeferencing by two known points.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "gps/LocalProjection.h"
#include "survey/maps/CompassGrid.h"
#include "survey/outdoor/AreaGeometry.h"

namespace nimbrela::survey {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

// Vincenty's inverse formula on WGS 84: the geodesic distance in metres.
double geodesicM(gps::GeoPoint a, gps::GeoPoint b) {
    const double A = 6378137.0, f = 1 / 298.257223563, B = A * (1 - f);
    const double L = (b.lonDeg - a.lonDeg) * kDeg;
    const double U1 = std::atan((1 - f) * std::tan(a.latDeg * kDeg));
    const double U2 = std::atan((1 - f) * std::tan(b.latDeg * kDeg));
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1), sinU2 = std::sin(U2), cosU2 = std::cos(U2);
    double lambda = L, sinSigma = 0, cosSigma = 0, sigma = 0, cos2Alpha = 0, cos2SigmaM = 0;
    for (int i = 0; i < 200; ++i) {
        const double sinL = std::sin(lambda), cosL = std::cos(lambda);
        sinSigma = std::hypot(cosU2 * sinL, cosU1 * sinU2 - sinU1 * cosU2 * cosL);
        if (sinSigma == 0) return 0;
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosL;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinL / sinSigma;
        cos2Alpha = 1 - sinAlpha * sinAlpha;
        cos2SigmaM = cos2Alpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cos2Alpha : 0;
        const double C = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
        const double previous = lambda;
        lambda = L + (1 - C) * f * sinAlpha *
                         (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
        if (std::abs(lambda - previous) < 1e-13) break;
    }
    const double u2 = cos2Alpha * (A * A - B * B) / (B * B);
    const double bigA = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
    const double bigB = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
    const double deltaSigma =
        bigB * sinSigma *
        (cos2SigmaM + bigB / 4 *
                          (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                           bigB / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)));
    return B * bigA * (sigma - deltaSigma);
}

// The largest difference between the plane's distance from the origin and
// the geodesic's, over every bearing at `distanceM`.
double worstErrorM(double latDeg, double distanceM) {
    const gps::LocalProjection plane({latDeg, 10.0});
    double worst = 0;
    for (int bearing = 0; bearing < 360; bearing += 15) {
        const double b = bearing * kDeg;
        const gps::GeoPoint p = plane.toGeo({distanceM * std::sin(b), distanceM * std::cos(b)});
        worst = std::max(worst, std::abs(geodesicM(plane.origin(), p) - distanceM));
    }
    return worst;
}

struct ErrorBound {
    double latDeg;
    double distanceM;
    double boundM;
};

// Campus scale is within a few centimetres; the error grows with the square of the distance.
TEST(LocalProjection, StaysCloseToTheGeodesicAtCampusScale) {
    const ErrorBound cases[] = {
        {0, 100, 0.001},  {35.68, 100, 0.001}, {60, 100, 0.002},  {35.68, 500, 0.01},
        {0, 1000, 0.01},  {35.68, 1000, 0.04}, {60, 1000, 0.08},  {35.68, 2000, 0.15},
    };
    for (const ErrorBound& c : cases) {
        const double worst = worstErrorM(c.latDeg, c.distanceM);
        std::printf("latitude %g, %g m from the origin: worst %.4f m\n", c.latDeg, c.distanceM, worst);
        EXPECT_LE(worst, c.boundM) << c.latDeg << " " << c.distanceM;
    }
}

TEST(LocalProjection, GoesBackToWhereItCameFrom) {
    for (const gps::GeoPoint origin : {gps::GeoPoint{35.68, 139.76}, gps::GeoPoint{-33.9, 18.4},
                                       gps::GeoPoint{51.5, -0.1}, gps::GeoPoint{10.0, 179.999}}) {
        const gps::LocalProjection plane(origin);
        for (const gps::LocalMetres m : {gps::LocalMetres{0, 0}, {350, -120}, {-800, 640}}) {
            const gps::LocalMetres back = plane.toLocal(plane.toGeo(m));
            EXPECT_NEAR(back.eastM, m.eastM, 1e-6);
            EXPECT_NEAR(back.northM, m.northM, 1e-6);
        }
    }
    // Across the antimeridian the short way round.
    const gps::LocalProjection plane({10.0, 179.999});
    EXPECT_NEAR(plane.toLocal({10.0, -179.999}).eastM, 219.3, 0.5);
}

TEST(AreaGeometry, PlacesTheCompassOnThePlan) {
    OutdoorArea area{1, {35.68, 139.76}, {500, 500}, 0};
    const gps::LocalProjection plane(area.origin);
    // North is up on the plan (y down), east to the right.
    const PlanPoint north = planPointOf(area, plane.toGeo({0, 10}));
    EXPECT_NEAR(north.xM, 500, 1e-6);
    EXPECT_NEAR(north.yM, 490, 1e-6);
    const PlanPoint east = planPointOf(area, plane.toGeo({10, 0}));
    EXPECT_NEAR(east.xM, 510, 1e-6);
    EXPECT_NEAR(east.yM, 500, 1e-6);
    // Turned 90° counter-clockwise: the plan's x axis points north.
    area.rotationDeg = 90;
    const PlanPoint turned = planPointOf(area, plane.toGeo({0, 10}));
    EXPECT_NEAR(turned.xM, 510, 1e-6);
    EXPECT_NEAR(turned.yM, 500, 1e-6);
    for (const double rotation : {0.0, 33.0, -120.0}) {
        area.rotationDeg = rotation;
        const PlanPoint p{123.4, 77.7};
        const PlanPoint back = planPointOf(area, geoPointOf(area, p));
        EXPECT_NEAR(back.xM, p.xM, 1e-6) << rotation;
        EXPECT_NEAR(back.yM, p.yM, 1e-6) << rotation;
    }
}

TEST(AreaGeometry, GeoreferencesAPlanByTwoKnownPoints) {
    // A plan at 0.05 m per pixel turned 30° counter-clockwise.
    const OutdoorArea truth{7, {35.68, 139.76}, {10, 20}, 30};
    const double metresPerPixel = 0.05;
    const auto known = [&](double xPx, double yPx) {
        return KnownPoint{xPx, yPx, geoPointOf(truth, {xPx * metresPerPixel, yPx * metresPerPixel})};
    };
    const auto g = georeferenceByTwoPoints(7, known(200, 400), known(3000, 2500));
    ASSERT_TRUE(g.has_value());
    EXPECT_NEAR(g->metresPerPixel, metresPerPixel, 1e-5);
    EXPECT_NEAR(g->area.rotationDeg, 30, 0.01);
    EXPECT_EQ(g->area.floorId, 7);
    // Any other pixel lands where the true georeference puts it.
    const PlanPoint p{1500 * metresPerPixel, 900 * metresPerPixel};
    const gps::GeoPoint expected = geoPointOf(truth, p);
    const gps::LocalMetres off = gps::LocalProjection(expected).toLocal(geoPointOf(g->area, p));
    EXPECT_LT(std::hypot(off.eastM, off.northM), 0.01);

    EXPECT_FALSE(georeferenceByTwoPoints(7, known(200, 400), known(200, 400)).has_value());
}

TEST(CompassGrid, SpacesTheGridRoundlyAndDrawsTheArrowTowardsNorth) {
    const std::pair<double, double> spacings[] = {{60, 10}, {100, 10}, {1000, 100}, {1500, 200}, {30, 5}, {12, 2}};
    for (const auto& [side, spacing] : spacings) EXPECT_DOUBLE_EQ(gridSpacingM(side), spacing) << side;
    // The arrow stands about (columns - 36, 56): its tip above the centre
    // with the plan unturned, to the right of it with north along the plan's x axis.
    GridSpec spec;
    spec.cellM = 0.1;
    spec.columns = 400;
    spec.rows = 300;
    const auto inked = [](const RgbaImage& image, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
        return image.pixels[i] < 100;
    };
    RgbaImage upright(spec.columns, spec.rows);
    drawCompassGrid(upright, spec, 0);
    EXPECT_TRUE(inked(upright, 364, 40));
    EXPECT_FALSE(inked(upright, 380, 56));
    RgbaImage turned(spec.columns, spec.rows);
    drawCompassGrid(turned, spec, 90);
    EXPECT_TRUE(inked(turned, 380, 56));
    EXPECT_FALSE(inked(turned, 364, 40));
}

}  // namespace
}  // namespace nimbrela::survey
