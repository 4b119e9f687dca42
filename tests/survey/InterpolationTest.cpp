// Inverse-distance weighting: it meets every measurement, stays between the
// readings it weighs, changes only where a new reading is a neighbour, knows
// nothing far from every reading, and on the demo floor it beats the nearest
// measurement.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "DemoSurvey.h"
#include "survey/maps/SignalField.h"
#include "survey/maps/SurveyMap.h"

namespace nimbrela::survey {
namespace {

// Draws `count` points uniformly over a 40 × 25 m plan from a fixed-seed Mersenne Twister, so a
// seed gives the same samples on every run, and takes each point's value from `field`. x is drawn
// before y for each point, so reordering the two draws changes every sample.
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

// A smooth field centred on −60 with a swing of ±15, since sin(x/4)·cos(y/5) stays within [−1, 1];
// values lie between −75 and −45, e.g. at x = 0 the sine is 0 and the value is −60 whatever y is.
double ripple(double x, double y) { return -60 + 15 * std::sin(x / 4) * std::cos(y / 5); }

// One empty wall list shared by every field built in these tests, so no estimate here is shaped by
// walls.
const std::vector<Wall> kNoWalls;

// Takes the samples by value and moves them into an inverse-distance field with default options
// and no walls, so callers can pass temporaries or copies.
SignalField inverseDistance(std::vector<Sample> samples) {
    return SignalField(std::move(samples), EstimatorKind::Idw, {}, kNoWalls);
}

// A grid together with its row-major values and standard errors; the cell at (column, row) sits at
// index row × columns + column in both vectors.
struct Raster {
    GridSpec spec;
    std::vector<float> values, errors;
};

// Fills values and errors in one raster call, so tests can compare both against single-place
// estimates cell by cell.
Raster rasterOf(const SignalField& field, const GridSpec& spec) {
    Raster r{spec, {}, {}};
    field.raster(spec, r.values, r.errors);
    return r;
}

// The values of the `count` readings nearest to `p`.
std::vector<double> nearestValues(const std::vector<Sample>& samples, PlanPoint p, size_t count) {
    // Pairs of (distance, value): pairs compare by distance first, so sorting orders readings from
    // nearest outwards, with the value breaking ties.
    std::vector<std::pair<double, double>> byDistance;
    for (const Sample& s : samples) byDistance.push_back({std::hypot(s.at.xM - p.xM, s.at.yM - p.yM), s.value});
    // Clamped so a short sample list yields every reading rather than reading past the end; with
    // no samples the result is empty.
    count = std::min(count, byDistance.size());
    // Only the first `count` entries need to be in order; partial_sort leaves the rest unordered,
    // which is all the caller reads.
    std::partial_sort(byDistance.begin(), byDistance.begin() + static_cast<std::ptrdiff_t>(count), byDistance.end());
    std::vector<double> out;
    for (size_t i = 0; i < count; ++i) out.push_back(byDistance[i].second);
    return out;
}

// Every cell of `grid` lies between the lowest and the highest of the readings it weighs.
void expectBetweenTheReadingsItWeighs(const Raster& grid, const std::vector<Sample>& samples) {
    // Checks each cell against the kIdwNeighbours readings nearest its centre, with 1e-3 slack for
    // the float the raster stores.
    for (int row = 0; row < grid.spec.rows; ++row) {
        for (int column = 0; column < grid.spec.columns; ++column) {
            const float v = grid.values[static_cast<size_t>(row) * grid.spec.columns + column];
            const PlanPoint c = grid.spec.centre(column, row);
            const std::vector<double> near = nearestValues(samples, c, SignalField::kIdwNeighbours);
            // ASSERT stops at the first cell outside the bounds, and the streamed centre tells
            // where it lies.
            ASSERT_LE(v, *std::max_element(near.begin(), near.end()) + 1e-3) << c.xM << "," << c.yM;
            ASSERT_GE(v, *std::min_element(near.begin(), near.end()) - 1e-3) << c.xM << "," << c.yM;
        }
    }
}

// Root mean square of the leave-one-out misses: each sample is predicted from the others and
// compared with its own value. Misses of 3 and 4 over two samples give √((9 + 16) / 2) ≈ 3.54.
double leaveOneOutRms(const SignalField& field) {
    double squares = 0;
    for (size_t i = 0; i < field.samples().size(); ++i) {
        const double e = field.leaveOneOut(i).value - field.samples()[i].value;
        squares += e * e;
    }
    return std::sqrt(squares / static_cast<double>(field.samples().size()));
}

TEST(InverseDistance, MeetsEveryMeasurementWhereItWasTaken) {
    const auto samples = scattered(120, 1, ripple);
    const SignalField field = inverseDistance(samples);
    // Inverse distance must reproduce each reading at its own place, to 1e-4.
    for (const Sample& s : samples) EXPECT_NEAR(field.at(s.at).value, s.value, 1e-4);
}

TEST(InverseDistance, RepeatedMeasurementsAtOnePlaceGiveTheirMean) {
    // The two readings at (5, 5) average to (−50 − 60) / 2 = −55; the −80 reading 4 m away must
    // carry no weight there.
    const SignalField field = inverseDistance({{{5, 5}, -50}, {{5, 5}, -60}, {{9, 5}, -80}});
    EXPECT_NEAR(field.at({5, 5}).value, -55, 1e-4);
}

TEST(InverseDistance, EveryValueLiesBetweenTheMeasurementsItWeighs) {
    const auto samples = scattered(150, 2, ripple);
    // 0.4 m cells over the whole 40 × 25 m plan, so every cell centre is checked.
    const Raster grid = rasterOf(inverseDistance(samples), gridCovering(40, 25, 0.4));
    expectBetweenTheReadingsItWeighs(grid, samples);
}

TEST(InverseDistance, TheGridAgreesWithSinglePlaces) {
    const auto samples = scattered(300, 3, ripple);
    const SignalField field = inverseDistance(samples);
    // 0.37 m cells keep the centres off round coordinates; every third row and column is compared,
    // value and error alike.
    const Raster grid = rasterOf(field, gridCovering(40, 25, 0.37));
    for (int row = 0; row < grid.spec.rows; row += 3) {
        for (int column = 0; column < grid.spec.columns; column += 3) {
            const FieldEstimate single = field.at(grid.spec.centre(column, row));
            const size_t cell = static_cast<size_t>(row) * grid.spec.columns + column;
            ASSERT_NEAR(single.value, grid.values[cell], 1e-3);
            ASSERT_NEAR(single.errorDb, grid.errors[cell], 1e-3);
        }
    }
}

TEST(InverseDistance, AFarMeasurementChangesNothingWhereItIsNotANeighbour) {
    auto samples = scattered(80, 4, ripple);
    const Raster a = rasterOf(inverseDistance(samples), gridCovering(40, 25, 0.5));
    const PlanPoint far{39, 24};
    // A −20 reading in the far corner, far stronger than the ripple's values, so any cell that
    // weighs it would visibly change.
    samples.push_back({far, -20});
    const Raster b = rasterOf(inverseDistance(samples), gridCovering(40, 25, 0.5));
    size_t unchanged = 0;
    for (size_t cell = 0; cell < a.values.size(); ++cell) {
        const PlanPoint c =
            a.spec.centre(static_cast<int>(cell % a.spec.columns), static_cast<int>(cell / a.spec.columns));
        const double farD = std::hypot(c.xM - far.xM, c.yM - far.yM);
        size_t closer = 0;
        // Counts readings strictly closer than the new one; the new reading itself is at exactly
        // farD and is not counted.
        for (const Sample& s : samples) closer += std::hypot(s.at.xM - c.xM, s.at.yM - c.yM) < farD;
        // With at least kIdwNeighbours readings closer, the new one cannot be among the cell's
        // neighbours, so its value must be bit-identical, hence ASSERT_EQ rather than a tolerance.
        if (closer < SignalField::kIdwNeighbours) continue;
        ASSERT_EQ(a.values[cell], b.values[cell]);
        ++unchanged;
    }
    // Requiring more than half the cells to have been checked keeps the test from passing with
    // nearly every cell skipped.
    EXPECT_GT(unchanged, a.values.size() / 2);
}

TEST(InverseDistance, BeyondTheReachOfEveryMeasurementNothingIsKnown) {
    // The standard error passes the map's unknown threshold about 8 m from the readings.
    const double threshold = MapRequest{}.unknownAboveDb;
    // Two readings 2 m apart; the error must cross the threshold between 19.5 and 20.5 m along the
    // axis, about 8 m past the reading at x = 12.
    const SignalField field = inverseDistance({{{10, 10}, -50}, {{12, 10}, -60}});
    EXPECT_LE(field.at({19.5, 10}).errorDb, threshold);
    EXPECT_GT(field.at({20.5, 10}).errorDb, threshold);
    // No readings at all: a single place is not known.
    EXPECT_FALSE(inverseDistance({}).at({0, 0}).known());
    const Raster empty = rasterOf(inverseDistance({}), gridCovering(4, 4, 1));
    ASSERT_EQ(empty.values.size(), 16u);
    // The 4 × 4 grid of 1 m cells has 16 cells, each NaN; v != v is true only for NaN.
    EXPECT_TRUE(std::all_of(empty.values.begin(), empty.values.end(), [](float v) { return v != v; }));
}

TEST(InverseDistance, LeaveOneOutMeasuresHowWellTheOthersPredictEachPoint) {
    // A flat field is predicted exactly; a lone point is not predicted at all.
    EXPECT_NEAR(leaveOneOutRms(inverseDistance(scattered(50, 5, [](double, double) { return -61.0; }))), 0, 1e-4);
    // A lone reading left out leaves nothing to predict from.
    EXPECT_FALSE(inverseDistance({{{0, 0}, -50}}).leaveOneOut(0).known());
    // Two neighbours 10 dB apart each miss the other by 10 dB.
    EXPECT_NEAR(leaveOneOutRms(inverseDistance({{{0, 0}, -50}, {{3, 0}, -60}})), 10, 1e-4);
    // Denser points predict a smooth field better.
    EXPECT_LT(leaveOneOutRms(inverseDistance(scattered(400, 6, ripple))),
              leaveOneOutRms(inverseDistance(scattered(60, 6, ripple))));
}

// The demo floor surveyed every 3.3 m, then checked at 150 other places surveyed as well.
TEST(InverseDistanceOnTheDemoFloor, BeatsTheNearestMeasurementAtHeldOutPlaces) {
    DemoSurvey survey;
    survey.recordGrid(3.3);
    // Counted before the held-out places are recorded, so this is the size of the training set
    // alone.
    const size_t trainingPoints = survey.project().points.size();
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(1, 39), y(1, 24);
    std::vector<int64_t> heldOut;
    for (int i = 0; i < 150; ++i) heldOut.push_back(survey.recordAt({x(rng), y(rng)}));

    // The same comparison runs for a named SSID and for the empty string.
    for (const char* ssid : {"Nimbrela-Office", ""}) {
        MapRequest request;
        request.floorId = survey.floorId();
        request.options.selection.ssid = ssid;
        // The held-out places are excluded from the map, which the size check after buildMap
        // confirms.
        request.excludedPoints = heldOut;
        const SurveyMap map = buildMap(survey.project(), request);
        ASSERT_EQ(map.points.values.size(), trainingPoints);
        std::vector<Sample> samples;
        for (const PointValue& v : map.points.values) samples.push_back({v.at, v.value});
        // The field is built from the map's own point values, so it uses the same selection as the
        // map.
        const SignalField field = inverseDistance(samples);

        // The truth at the held-out places: what was measured there.
        std::vector<const SurveyPoint*> held;
        for (int64_t id : heldOut) held.push_back(survey.project().pointById(id));
        // Truth comes from the same options as the map, so both sides measure the same selection.
        const PointValues truth = pointValues(survey.project(), held, request.options);
        double interpolated = 0, nearest = 0;
        for (const PointValue& t : truth.values) {
            interpolated += std::abs(field.at(t.at).value - t.value);
            // Baseline: the value of the single nearest training reading to each held-out place.
            const auto closest =
                std::min_element(samples.begin(), samples.end(), [&](const Sample& a, const Sample& b) {
                    return std::hypot(a.at.xM - t.at.xM, a.at.yM - t.at.yM) <
                           std::hypot(b.at.xM - t.at.xM, b.at.yM - t.at.yM);
                });
            nearest += std::abs(closest->value - t.value);
        }
        // Mean absolute error of each predictor over the held-out places.
        interpolated /= static_cast<double>(truth.values.size());
        nearest /= static_cast<double>(truth.values.size());
        EXPECT_LT(interpolated, nearest) << ssid;
        EXPECT_LT(interpolated, 5.0) << ssid;
        // The window's error figure is of the same order as the real one.
        ASSERT_TRUE(map.errorDb.has_value());
        // The map's own error estimate must lie within 0.5 to 2.5 times the measured mean error.
        EXPECT_GT(*map.errorDb, interpolated * 0.5) << ssid;
        EXPECT_LT(*map.errorDb, interpolated * 2.5) << ssid;
    }
}

TEST(InverseDistanceOnTheDemoFloor, NoPlaceIsStrongerThanTheStrongestMeasurementNearIt) {
    DemoSurvey survey;
    survey.recordGrid(4.5);
    MapRequest request;
    request.floorId = survey.floorId();
    request.cellM = 0.3;
    // Inverse distance's own property (the model estimator draws the peak at an AP even where nobody measured).
    const PointValues points =
        pointValues(survey.project(), mapPoints(survey.project(), survey.floorId(), {}), request.options);
    std::vector<Sample> samples;
    for (const PointValue& v : points.values) samples.push_back({v.at, v.value});
    // 0.3 m cells over the plan, so places between the 4.5 m survey grid are checked as well.
    const Raster grid = rasterOf(inverseDistance(samples), gridCovering(40, 25, request.cellM));
    // No place is stronger (nor weaker) than the readings near it.
    expectBetweenTheReadingsItWeighs(grid, samples);
}

}  // namespace
}  // namespace nimbrela::survey
