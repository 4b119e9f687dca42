// The signal estimator: its parts (the spatial index, the path-loss fit, the
// kriging with a nugget), its fallbacks, and on the demo floor, judged at
// places it was not fitted to, against inverse-distance weighting and the
// nearest reading.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>

#include "DemoSurvey.h"
#include "floor/DemoOffice.h"
#include "survey/maps/ApLocator.h"
#include "survey/maps/SignalField.h"
#include "survey/maps/SpatialIndex.h"
#include "survey/maps/SurveyMap.h"

namespace nimbrela::survey {
namespace {

double distance(PlanPoint a, PlanPoint b) { return std::hypot(a.xM - b.xM, a.yM - b.yM); }

const std::vector<Wall> kNoWalls;

TEST(SpatialIndex, FindsTheSameNearestPointsAsASearchOfAll) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> x(0, 40), y(0, 25), far(-200, 200);
    std::vector<PlanPoint> points;
    for (int i = 0; i < 500; ++i) points.push_back({x(rng), y(rng)});
    points.push_back(points[7]);  // two at one place
    const SpatialIndex index(points);
    std::vector<Neighbour> found;
    for (int q = 0; q < 200; ++q) {
        // Places among the points and far outside them; with and without one left out.
        const PlanPoint p = q % 4 == 3 ? PlanPoint{far(rng), far(rng)} : PlanPoint{x(rng), y(rng)};
        const size_t skip = q % 2 ? static_cast<size_t>(q) : SpatialIndex::kNone;
        for (size_t k : {1u, 5u, 16u}) {
            index.nearest(p, k, found, skip);
            std::vector<double> all;
            for (size_t i = 0; i < points.size(); ++i) {
                if (i != skip) all.push_back(distance(p, points[i]));
            }
            std::sort(all.begin(), all.end());
            ASSERT_EQ(found.size(), k);
            for (size_t j = 0; j < k; ++j) {
                ASSERT_NEAR(std::sqrt(found[j].d2), all[j], 1e-9) << q << " " << k;
                ASSERT_NE(found[j].index, skip);
            }
        }
    }
    SpatialIndex(std::vector<PlanPoint>{}).nearest({0, 0}, 3, found);
    EXPECT_TRUE(found.empty());
}

// Readings from a known model: −35 dBm at one metre, exponent 2.8, 10 dB per
// concrete wall, from an AP at (12, 7).
std::vector<Sample> modelReadings(const std::vector<Wall>& walls, double noiseDb, uint32_t seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0, noiseDb);
    PathLossModel truth;
    truth.ap = {12, 7};
    truth.referenceDbm = -35;
    truth.exponent = 2.8;
    truth.wallLossDb = {10, 0, 0};
    std::vector<Sample> out;
    for (double y = 0.5; y < 25; y += 1.5) {
        for (double x = 0.5; x < 40; x += 1.5) out.push_back({{x, y}, truth.levelAt({x, y}, walls) + noise(rng)});
    }
    return out;
}

TEST(PathLossFit, FindsTheApTheExponentAndTheWallLoss) {
    const std::vector<Wall> walls = {{{20, 0}, {20, 25}, WallKind::Concrete}};
    const PathLossModel m = fitPathLoss(modelReadings(walls, 0.0, 1), {15, 10}, walls);
    EXPECT_NEAR(m.ap.xM, 12, 0.3);
    EXPECT_NEAR(m.ap.yM, 7, 0.3);
    EXPECT_NEAR(m.exponent, 2.8, 0.1);
    EXPECT_NEAR(m.referenceDbm, -35, 1);
    EXPECT_NEAR(m.wallLossDb[0], 10, 0.5);
    EXPECT_TRUE(m.wallFitted[0]);
    EXPECT_FALSE(m.wallFitted[1]);  // no partition was crossed
    EXPECT_LT(m.residualDb, 0.1);
}

TEST(Kriging, TheNuggetKeepsTheEstimateOffTheNoisyReadings) {
    const std::vector<Sample> readings = modelReadings(kNoWalls, 2.0, 2);
    const SignalField field(readings, EstimatorKind::Model, {10, 10}, kNoWalls);
    ASSERT_TRUE(field.fit().modelled);
    // The fitted nugget stands for the readings' scatter (2 dB).
    EXPECT_NEAR(std::sqrt(field.fit().variogram.nugget), 2.0, 0.8);
    size_t offReading = 0;
    for (const Sample& s : readings) {
        const FieldEstimate e = field.at(s.at);
        if (std::abs(e.value - s.value) > 0.2) ++offReading;
        EXPECT_GT(e.errorDb, 1.0);  // a reading here would scatter as the others did
    }
    EXPECT_GT(offReading, readings.size() / 2);
    // Far from every reading the error grows past the unknown threshold.
    EXPECT_LT(field.at({20, 12}).errorDb, 4.0);
    EXPECT_GT(field.at({70, 12}).errorDb, 6.0);
}

TEST(SignalField, FallsBackGracefullyWithFewReadings) {
    // One reading: drawn around it and no further.
    const SignalField single({{{5, 5}, -60}}, EstimatorKind::Model, {5, 5}, kNoWalls);
    EXPECT_DOUBLE_EQ(single.at({5.5, 5}).value, -60);
    EXPECT_FALSE(single.at({5 + SignalField::kSinglePointReachM + 0.1, 5}).known());
    EXPECT_FALSE(single.leaveOneOut(0).known());
    // A few: inverse-distance weighting, between the readings.
    const SignalField few({{{0, 0}, -50}, {{4, 0}, -70}, {{0, 4}, -60}}, EstimatorKind::Model, {0, 0}, kNoWalls);
    EXPECT_FALSE(few.fit().modelled);
    EXPECT_NEAR(few.at({2, 0}).value, -60, 5);
    EXPECT_DOUBLE_EQ(few.at({4, 0}).value, -70);
    // None: nothing anywhere.
    EXPECT_FALSE(SignalField({}, EstimatorKind::Model, {0, 0}, kNoWalls).at({1, 1}).known());
}

// Inverse-distance weighting with power 2 over all readings: the plain
// alternative the model must beat.
double idwAllPoints(const std::vector<Sample>& samples, PlanPoint p) {
    double weights = 0, sum = 0;
    for (const Sample& s : samples) {
        const double d2 = (s.at.xM - p.xM) * (s.at.xM - p.xM) + (s.at.yM - p.yM) * (s.at.yM - p.yM);
        if (d2 < 1e-12) return s.value;
        weights += 1 / d2;
        sum += s.value / d2;
    }
    return sum / weights;
}

double nearestReading(const std::vector<Sample>& samples, PlanPoint p) {
    return std::min_element(samples.begin(), samples.end(), [&](const Sample& a, const Sample& b) {
               return distance(a.at, p) < distance(b.at, p);
           })->value;
}

// The demo floor (walls, shadowing, scan noise) surveyed on a 1.5 m grid; 200
// other places surveyed as well are held out. Each BSS heard at 20 training
// points or more is estimated at the held-out places where it was heard.
TEST(EstimatorOnTheDemoFloor, TheModelBeatsInverseDistanceAndTheNearestReadingAtHeldOutPlaces) {
    DemoSurvey survey(7);
    survey.recordGrid(1.5);
    std::vector<const SurveyPoint*> training;
    for (const SurveyPoint& p : survey.project().points) training.push_back(&p);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(0.5, 39.5), y(0.5, 24.5);
    std::vector<int64_t> heldOutIds;
    for (int i = 0; i < 200; ++i) heldOutIds.push_back(survey.recordAt({x(rng), y(rng)}));
    const Project& project = survey.project();
    training.resize(project.points.size() - heldOutIds.size());
    for (size_t i = 0; i < training.size(); ++i) training[i] = &project.points[i];

    std::map<MacAddress, PlanPoint> apStart;
    for (const EstimatedAp& ap : estimateApPositions(project, training)) apStart[ap.bssid] = ap.at;
    const std::vector<Wall>& walls = demoOffice().walls;
    double model = 0, idw = 0, nearest = 0;
    size_t count = 0, withinOneError = 0, bssCount = 0;
    for (uint32_t b = 0; b < project.bsses.size(); ++b) {
        std::vector<Sample> samples;
        for (const SurveyPoint* p : training) {
            for (const Reading& r : p->readings) {
                if (r.bss == b) samples.push_back({p->at, static_cast<double>(r.rssiDbm)});
            }
        }
        if (samples.size() < 20) continue;
        ++bssCount;
        const SignalField field(samples, EstimatorKind::Model, apStart[project.bsses[b].bssid], walls);
        for (int64_t id : heldOutIds) {
            const SurveyPoint* p = project.pointById(id);
            for (const Reading& r : p->readings) {
                if (r.bss != b) continue;
                const FieldEstimate e = field.at(p->at);
                ASSERT_TRUE(e.known());
                const double error = e.value - r.rssiDbm;
                model += error * error;
                idw += std::pow(idwAllPoints(samples, p->at) - r.rssiDbm, 2);
                nearest += std::pow(nearestReading(samples, p->at) - r.rssiDbm, 2);
                if (std::abs(error) <= e.errorDb) ++withinOneError;
                ++count;
            }
        }
    }
    ASSERT_GT(count, 500u);
    model = std::sqrt(model / count);
    idw = std::sqrt(idw / count);
    nearest = std::sqrt(nearest / count);
    const double share = static_cast<double>(withinOneError) / count;
    std::printf("held-out RMSE over %zu BSSs, %zu readings: model %.2f dB, IDW %.2f dB, nearest %.2f dB; "
                "within one standard error: %.0f%%\n",
                bssCount, count, model, idw, nearest, share * 100);
    EXPECT_LT(model, idw);
    EXPECT_LT(model, nearest);
    // About two thirds of the errors lie within one standard error.
    EXPECT_GT(share, 0.55);
    EXPECT_LT(share, 0.85);
}

// The demo floor surveyed every 2 m but one corner; a point added in that far
// corner changes the map only near it.
TEST(EstimatorOnTheDemoFloor, APointAddedFarAwayLeavesAnAreaAsItWas) {
    DemoSurvey survey(5);
    for (double y = 1; y < 25; y += 2) {
        for (double x = 1; x < 40; x += 2) {
            if (x < 30 || y < 16) survey.recordAt({x, y});
        }
    }
    MapRequest request;
    request.floorId = survey.floorId();
    request.cellM = 0.5;
    request.options.selection.ssid = "Nimbrela-Office";
    const SurveyMap before = buildMap(survey.project(), request);
    survey.recordAt({36, 22});
    const SurveyMap after = buildMap(survey.project(), request);
    double largest = 0;
    size_t compared = 0;
    for (int row = 0; row < before.grid.spec.rows; ++row) {
        for (int column = 0; column < before.grid.spec.columns; ++column) {
            const PlanPoint c = before.grid.spec.centre(column, row);
            if (c.xM > 20) continue;  // the area: the floor's left half, 16 m and more from the new point
            const float a = before.grid.at(column, row), b = after.grid.at(column, row);
            ASSERT_EQ(a == a, b == b) << c.xM << "," << c.yM;
            if (a != a) continue;
            largest = std::max(largest, static_cast<double>(std::abs(a - b)));
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000u);
    EXPECT_LE(largest, 0.5);
}

// The error map and the unknown rule: the standard error is small among the
// points and grows away from them; past the threshold a place is unknown.
TEST(EstimatorOnTheDemoFloor, PlacesFarFromThePointsAreUnknownByTheirStandardError) {
    DemoSurvey survey(7);
    for (double y = 1; y < 12; y += 1.5) {
        for (double x = 1; x < 16; x += 1.5) survey.recordAt({x, y});
    }
    MapRequest request;
    request.floorId = survey.floorId();
    request.cellM = 0.5;
    request.options.selection.ssid = "Nimbrela-Office";
    const SurveyMap signal = buildMap(survey.project(), request);
    request.options.kind = MapKind::Error;
    const SurveyMap error = buildMap(survey.project(), request);
    const auto cellAt = [&](PlanPoint p) {
        return static_cast<size_t>(p.yM / request.cellM) * signal.grid.spec.columns + static_cast<size_t>(p.xM / request.cellM);
    };
    const size_t inside = cellAt({8, 6}), far = cellAt({38, 23});
    EXPECT_TRUE(signal.grid.known(inside));
    EXPECT_LT(error.grid.values[inside], 4.0f);
    EXPECT_FALSE(signal.grid.known(far));
    EXPECT_GT(error.grid.values[far], request.unknownAboveDb);
    for (size_t cell = 0; cell < signal.grid.values.size(); ++cell) {
        EXPECT_EQ(signal.grid.known(cell), error.grid.values[cell] <= request.unknownAboveDb) << cell;
    }
    EXPECT_FALSE(signal.fits.empty());
    EXPECT_EQ(fitLines(signal).size(), signal.fits.size());
}

// The signal map as the window draws it, by each estimator, judged at held-out points.
TEST(EstimatorOnTheDemoFloor, TheSignalMapOfTheModelBeatsTheOtherEstimatorsAtHeldOutPoints) {
    DemoSurvey survey(9);
    survey.recordGrid(1.5);
    std::mt19937 rng(13);
    std::uniform_real_distribution<double> x(0.5, 39.5), y(0.5, 24.5);
    std::vector<int64_t> heldOut;
    for (int i = 0; i < 150; ++i) heldOut.push_back(survey.recordAt({x(rng), y(rng)}));
    std::vector<const SurveyPoint*> held;
    for (int64_t id : heldOut) held.push_back(survey.project().pointById(id));
    MapRequest request;
    request.floorId = survey.floorId();
    request.cellM = 0.25;
    request.options.selection.ssid = "Nimbrela-Office";
    request.excludedPoints = heldOut;
    const PointValues truth = pointValues(survey.project(), held, request.options);
    std::map<EstimatorKind, double> rmse;
    for (EstimatorKind kind : {EstimatorKind::Model, EstimatorKind::Idw, EstimatorKind::Nearest}) {
        request.estimator = kind;
        const SurveyMap map = buildMap(survey.project(), request);
        double squares = 0;
        for (const PointValue& t : truth.values) {
            const int column = static_cast<int>(t.at.xM / request.cellM), row = static_cast<int>(t.at.yM / request.cellM);
            squares += std::pow(map.grid.at(column, row) - t.value, 2);
        }
        rmse[kind] = std::sqrt(squares / static_cast<double>(truth.values.size()));
    }
    std::printf("signal map, held-out RMSE: model %.2f dB, idw %.2f dB, nearest %.2f dB\n", rmse[EstimatorKind::Model],
                rmse[EstimatorKind::Idw], rmse[EstimatorKind::Nearest]);
    EXPECT_LT(rmse[EstimatorKind::Model], rmse[EstimatorKind::Idw]);
    EXPECT_LT(rmse[EstimatorKind::Model], rmse[EstimatorKind::Nearest]);
}

}  // namespace
}  // namespace nimbrela::survey
