#include <gtest/gtest.h>

#include <cmath>

#include "survey/DemoSurvey.h"
#include "survey/planning/Calibration.h"
#include "survey/planning/DemoDesign.h"
#include "survey/planning/WallCrossings.h"

namespace nimbrela::survey {
namespace {

PlannedAp apAt(PlanPoint at, Band band = Band::Ghz5, int32_t ch = 36) {
    PlannedAp ap;
    ap.name = "AP";
    ap.at = at;
    ap.heightM = 1.0;  // level with the client: plan distances are the distances
    ap.radios.push_back({band, ch, 20, 17, 3});
    return ap;
}

TEST(WallCrossings, TheRayTableAgreesWithExactCrossings) {
    FloorDesign design;
    design.walls = demoWalls();
    for (const PlanPoint from : {PlanPoint{7.5, 13.5}, PlanPoint{21, 19}, PlanPoint{34, 11.5}, PlanPoint{19, 3}}) {
        const WallCrossings table(from, design.walls, design.materials);
        int differing = 0, total = 0;
        for (double y = 0.1; y < 25; y += 0.37) {
            for (double x = 0.1; x < 40; x += 0.41) {
                const auto exact = crossedLossDb(from, {x, y}, design.walls, design.materials);
                const auto fast = table.lossDb({x, y});
                for (int b = 0; b < kBandCount; ++b) {
                    if (std::abs(exact[b] - fast[b]) > 1e-3) ++differing;
                    ++total;
                }
            }
        }
        // Only places within a few centimetres of a wall's end may differ.
        EXPECT_LT(differing, total / 500) << from.xM << "," << from.yM;
    }
}

TEST(Prediction, FollowsTheModelAndCountsWallsAndFloors) {
    FloorDesign design;
    design.materials = {{"test", {10, 20, 30}}};
    design.walls = {{{5, -10}, {5, 10}, 0}};
    design.model.exponent = 3.0;
    const PlannedAp ap = apAt({0, 0});
    const double firstMetre = 20 * std::log10(5180.0) - 27.55;
    // 4 m in the open, then 10 m behind the wall.
    EXPECT_NEAR(predictedRssiDbm(design, {&ap, 0}, ap.radios[0], {4, 0}), 20 - firstMetre - 30 * std::log10(4.0), 1e-9);
    EXPECT_NEAR(predictedRssiDbm(design, {&ap, 0}, ap.radios[0], {10, 0}), 20 - firstMetre - 30 - 20, 1e-9);
    // Upstairs: the slab instead of the walls, and the storey's height.
    const double d = std::hypot(10.0, design.model.storeyM);
    EXPECT_NEAR(predictedRssiDbm(design, {&ap, 1}, ap.radios[0], {10, 0}),
                20 - firstMetre - 30 * std::log10(d) - design.model.floorLossDb[1], 1e-9);

    const std::vector<PlacedAp> aps = {{&ap, 0}};
    PredictionRequest request;
    request.widthM = 12;
    request.heightM = 4;
    request.cellM = 0.5;
    const MapGrid grid = predictMap(design, aps, request);
    ASSERT_EQ(grid.spec.columns, 24);
    for (const int column : {3, 7, 12, 20}) {
        const PlanPoint at = grid.spec.centre(column, 0);
        EXPECT_NEAR(grid.at(column, 0), predictedRssiDbm(design, {&ap, 0}, ap.radios[0], at), 0.01);
    }
}

TEST(Prediction, MapsFollowTheSurveyRules) {
    FloorDesign design;
    PlannedAp a = apAt({2, 2}, Band::Ghz5, 36), b = apAt({18, 2}, Band::Ghz5, 36);
    design.aps = {a, b};
    PredictionRequest request;
    request.widthM = 20;
    request.heightM = 4;
    request.cellM = 1;
    request.options.kind = MapKind::Overlap;
    const MapGrid sameChannel = predictMap(design, ownAps(design), request);
    design.aps[1].radios[0].ch = 52;
    const MapGrid ownChannels = predictMap(design, ownAps(design), request);
    EXPECT_EQ(sameChannel.at(10, 2), 2);
    EXPECT_EQ(ownChannels.at(10, 2), 1);
    request.options.kind = MapKind::Secondary;
    const MapGrid secondary = predictMap(design, ownAps(design), request);
    EXPECT_LT(secondary.at(1, 1), predictMap(design, ownAps(design), PredictionRequest{{}, 20, 4, 1}).at(1, 1));
}

// The demo office drawn by the program, its APs where the demo hangs them,
// against a survey of 100 points: half fit the model, the other half judge it.
TEST(Calibration, DemoSurveyIsPredictedWithinAFewDecibels) {
    DemoSurvey survey;
    for (int j = 0; j < 10; ++j) {
        for (int i = 0; i < 10; ++i) survey.recordAt({2.0 + 4.0 * i, 1.25 + 2.5 * j});
    }
    const auto points = mapPoints(survey.project(), survey.floorId(), {});
    ASSERT_EQ(points.size(), 100u);
    std::vector<const SurveyPoint*> fit, judge;
    for (size_t i = 0; i < points.size(); ++i) (i % 2 == 0 ? fit : judge).push_back(points[i]);

    const FloorDesign design = demoDesign();
    const auto before = signalMapRmse(survey.project(), judge, design);
    ASSERT_TRUE(before);
    EXPECT_LT(*before, 5.0);
    const auto calibrated = calibrate(design, observationsOf(survey.project(), fit, design));
    ASSERT_TRUE(calibrated);
    EXPECT_LT(*calibrated->rmseAfterDb, *calibrated->rmseBeforeDb);
    const auto after = signalMapRmse(survey.project(), judge, calibrated->design);
    ASSERT_TRUE(after);
    EXPECT_LT(*after, 4.0);
    std::printf("signal map RMSE on held-out points: %.2f dB before, %.2f dB after; exponent %.2f\n", *before, *after,
                calibrated->design.model.exponent);
}

}  // namespace
}  // namespace nimbrela::survey
