// The interpolation: it meets every measurement, stays between its
// neighbours, forgets nothing within reach and invents nothing beyond it, and
// on the demo floor it beats the nearest measurement.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "DemoSurvey.h"
#include "survey/maps/Interpolator.h"
#include "survey/maps/SurveyMap.h"

namespace nimbrela::survey {
namespace {

std::vector<Sample> scattered(size_t count, uint32_t seed, double (*field)(double, double)) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> x(0, 40), y(0, 25);
    std::vector<Sample> out;
    for (size_t i = 0; i < count; ++i) {
        const PlanPoint p{x(rng), y(rng)};
        out.push_back({p, field(p.xM, p.yM)});
    }
    return out;
}

double ripple(double x, double y) { return -60 + 15 * std::sin(x / 4) * std::cos(y / 5); }

TEST(Interpolator, MeetsEveryMeasurementWhereItWasTaken) {
    const auto samples = scattered(120, 1, ripple);
    const Interpolator interpolator(samples);
    for (const Sample& s : samples) EXPECT_NEAR(*interpolator.valueAt(s.at), s.value, 1e-4);
}

TEST(Interpolator, RepeatedMeasurementsAtOnePlaceGiveTheirMean) {
    const Interpolator interpolator({{{5, 5}, -50}, {{5, 5}, -60}, {{9, 5}, -80}});
    EXPECT_NEAR(*interpolator.valueAt({5, 5}), -55, 1e-4);
}

TEST(Interpolator, EveryValueLiesBetweenTheMeasurementsWithinReach) {
    const auto samples = scattered(150, 2, ripple);
    const Interpolator interpolator(samples, {8.0, 8});
    const MapGrid grid = interpolator.grid(gridCovering(40, 25, 0.2));
    size_t checked = 0;
    for (int row = 0; row < grid.spec.rows; ++row) {
        for (int column = 0; column < grid.spec.columns; ++column) {
            const float v = grid.at(column, row);
            if (v != v) continue;
            const PlanPoint c = grid.spec.centre(column, row);
            double lo = 1e9, hi = -1e9;
            for (const Sample& s : samples) {
                if (std::hypot(s.at.xM - c.xM, s.at.yM - c.yM) > 8.0) continue;
                lo = std::min(lo, s.value);
                hi = std::max(hi, s.value);
            }
            ASSERT_LE(v, hi + 1e-3) << c.xM << "," << c.yM;
            ASSERT_GE(v, lo - 1e-3) << c.xM << "," << c.yM;
            ++checked;
        }
    }
    EXPECT_GT(checked, grid.values.size() / 2);
}

TEST(Interpolator, TheGridAgreesWithSinglePlaces) {
    // The grid's shared candidate search must find the same neighbours as a
    // search of its own at each place.
    const auto samples = scattered(300, 3, ripple);
    const Interpolator interpolator(samples, {6.0, 8});
    const MapGrid grid = interpolator.grid(gridCovering(40, 25, 0.37));
    for (int row = 0; row < grid.spec.rows; row += 3) {
        for (int column = 0; column < grid.spec.columns; column += 3) {
            const auto single = interpolator.valueAt(grid.spec.centre(column, row));
            const float v = grid.at(column, row);
            ASSERT_EQ(single.has_value(), v == v);
            if (single) ASSERT_NEAR(*single, v, 1e-3);
        }
    }
}

TEST(Interpolator, AFarMeasurementChangesNothingBeyondItsReach) {
    auto samples = scattered(80, 4, ripple);
    const Interpolator before(samples, {8.0, 8});
    samples.push_back({{39, 24}, -20});
    const Interpolator after(samples, {8.0, 8});
    const MapGrid a = before.grid(gridCovering(40, 25, 0.5)), b = after.grid(gridCovering(40, 25, 0.5));
    for (size_t cell = 0; cell < a.values.size(); ++cell) {
        const PlanPoint c =
            a.spec.centre(static_cast<int>(cell % a.spec.columns), static_cast<int>(cell / a.spec.columns));
        if (std::hypot(c.xM - 39, c.yM - 24) <= 8.0) continue;
        ASSERT_EQ(a.known(cell), b.known(cell));
        if (a.known(cell)) ASSERT_EQ(a.values[cell], b.values[cell]);
    }
}

TEST(Interpolator, BeyondTheReachOfEveryMeasurementNothingIsKnown) {
    const Interpolator interpolator({{{10, 10}, -50}, {{12, 10}, -60}}, {8.0, 8});
    EXPECT_TRUE(interpolator.valueAt({19.9, 10}).has_value());
    EXPECT_FALSE(interpolator.valueAt({20.1, 10}).has_value());
    EXPECT_FALSE(Interpolator({}).valueAt({0, 0}).has_value());
    const MapGrid empty = Interpolator({}).grid(gridCovering(4, 4, 1));
    EXPECT_EQ(empty.values.size(), 16u);
    EXPECT_FALSE(empty.known(0));
}

TEST(Interpolator, LeaveOneOutErrorMeasuresHowWellTheOthersPredictEachPoint) {
    // A flat field is predicted exactly; lone points do not count.
    EXPECT_NEAR(*Interpolator(scattered(50, 5, [](double, double) { return -61.0; })).leaveOneOutError(), 0, 1e-4);
    EXPECT_FALSE(Interpolator({{{0, 0}, -50}, {{30, 0}, -60}}).leaveOneOutError().has_value());
    // Two neighbours 10 dB apart each miss the other by 10 dB.
    EXPECT_NEAR(*Interpolator({{{0, 0}, -50}, {{3, 0}, -60}, {{40, 0}, -90}}).leaveOneOutError(), 10, 1e-4);
    // Denser points predict a smooth field better.
    const double sparse = *Interpolator(scattered(60, 6, ripple)).leaveOneOutError();
    const double dense = *Interpolator(scattered(400, 6, ripple)).leaveOneOutError();
    EXPECT_LT(dense, sparse);
}

// The demo floor surveyed every 3.3 m, then checked at 150 other places surveyed as well.
TEST(InterpolationOnTheDemoFloor, BeatsTheNearestMeasurementAtHeldOutPlaces) {
    DemoSurvey survey;
    survey.recordGrid(3.3);
    const size_t trainingPoints = survey.project().points.size();
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(1, 39), y(1, 24);
    std::vector<int64_t> heldOut;
    for (int i = 0; i < 150; ++i) heldOut.push_back(survey.recordAt({x(rng), y(rng)}));

    for (const char* ssid : {"Nimbrela-Office", ""}) {
        MapRequest request;
        request.floorId = survey.floorId();
        request.options.selection.ssid = ssid;
        request.excludedPoints = heldOut;
        const SurveyMap map = buildMap(survey.project(), request);
        ASSERT_EQ(map.points.values.size(), trainingPoints);
        std::vector<Sample> samples;
        for (const PointValue& v : map.points.values) samples.push_back({v.at, v.value});
        const Interpolator interpolator(samples, request.interpolation);

        // The truth at the held-out places: what was measured there.
        std::vector<const SurveyPoint*> held;
        for (int64_t id : heldOut) held.push_back(survey.project().pointById(id));
        const PointValues truth = pointValues(survey.project(), held, request.options);
        double interpolated = 0, nearest = 0;
        for (const PointValue& t : truth.values) {
            interpolated += std::abs(*interpolator.valueAt(t.at) - t.value);
            const auto closest =
                std::min_element(samples.begin(), samples.end(), [&](const Sample& a, const Sample& b) {
                    return std::hypot(a.at.xM - t.at.xM, a.at.yM - t.at.yM) <
                           std::hypot(b.at.xM - t.at.xM, b.at.yM - t.at.yM);
                });
            nearest += std::abs(closest->value - t.value);
        }
        interpolated /= static_cast<double>(truth.values.size());
        nearest /= static_cast<double>(truth.values.size());
        EXPECT_LT(interpolated, nearest) << ssid;
        EXPECT_LT(interpolated, 5.0) << ssid;
        // The window's error figure is of the same order as the real one.
        ASSERT_TRUE(map.errorDb.has_value());
        EXPECT_GT(*map.errorDb, interpolated * 0.5) << ssid;
        EXPECT_LT(*map.errorDb, interpolated * 2.5) << ssid;
    }
}

TEST(InterpolationOnTheDemoFloor, NoPlaceIsStrongerThanTheStrongestMeasurementNearIt) {
    DemoSurvey survey;
    survey.recordGrid(4.5);
    MapRequest request;
    request.floorId = survey.floorId();
    request.cellM = 0.3;
    // The interpolator's own property (the model estimator draws the peak at an AP even where nobody measured).
    SurveyMap map;
    map.points = pointValues(survey.project(), mapPoints(survey.project(), survey.floorId(), {}), request.options);
    std::vector<Sample> samples;
    for (const PointValue& v : map.points.values) samples.push_back({v.at, v.value});
    map.grid = Interpolator(samples, request.interpolation).grid(gridCovering(40, 25, request.cellM));
    for (int row = 0; row < map.grid.spec.rows; ++row) {
        for (int column = 0; column < map.grid.spec.columns; ++column) {
            const float v = map.grid.at(column, row);
            if (v != v) continue;
            const PlanPoint c = map.grid.spec.centre(column, row);
            double strongest = -200;
            for (const PointValue& p : map.points.values) {
                if (std::hypot(p.at.xM - c.xM, p.at.yM - c.yM) <= request.interpolation.reachM) {
                    strongest = std::max(strongest, p.value);
                }
            }
            ASSERT_LE(v, strongest + 1e-3) << c.xM << "," << c.yM;
        }
    }
}

}  // namespace
}  // namespace nimbrela::survey
