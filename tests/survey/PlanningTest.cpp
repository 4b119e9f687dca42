/*
 * Tests for the planning side. They check that per-row wall losses match exact crossings and that
 * point predictions follow a log-distance model with wall and floor losses. Predicted maps must
 * agree with those point values and with the survey's map kinds, and calibration against a demo
 * survey must lower the error on held-out points. The channel plan, the design suggestion and the
 * design editor's snapping and undo are checked too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "survey/DemoSurvey.h"
#include "survey/planning/Calibration.h"
#include "survey/planning/DemoDesign.h"
#include "survey/planning/DesignEditor.h"
#include "survey/planning/DesignSuggestion.h"
#include "survey/maps/Spectrum.h"
#include "survey/planning/WallCrossings.h"

namespace nimbrela::survey {
namespace {

PlannedAp apAt(PlanPoint at, Band band = Band::Ghz5, int32_t ch = 36) {
    PlannedAp ap;
    ap.name = "AP";
    ap.at = at;
    ap.heightM = 1.0;  // level with the client: plan distances are the distances
    // One 20 MHz radio per AP.
    ap.radios.push_back({band, ch, 20, 17, 3});
    return ap;
}

// Rows above, below and level with the transmitter, walls of every slope,
// ends inside the strip and beyond it. The transmitters stand off the
// raster's lines, so that no line of sight runs exactly through a wall's
// end, where either answer is right.
TEST(WallCrossings, RowsAgreeWithExactCrossings) {
    // Adds two sloped walls to the demo walls. Each transmitter's rows are then compared cell by
    // cell with crossedLossDb.
    FloorDesign design;
    design.walls = demoWalls();
    design.walls.push_back({{2, 2}, {12, 23}, 5});
    design.walls.push_back({{30, 24}, {38, 13.5}, 4});
    GridSpec spec;
    spec.cellM = 0.25;
    spec.columns = 160;
    spec.rows = 100;
    std::vector<float> row;
    for (const PlanPoint from : {PlanPoint{7.513, 13.537}, PlanPoint{21.011, 19.07}, PlanPoint{34.003, 11.625},
                                PlanPoint{19.031, 3.017}}) {
        // Counts cells and bands where the two disagree by more than 1e-3 dB.
        int differing = 0;
        for (int r = 0; r < spec.rows; ++r) {
            rowWallLossDb(from, design.walls, design.materials, spec, r, row);
            // A row holds one value per band and column, band-major: band b of column c is at b *
            // 160 + c.
            ASSERT_EQ(row.size(), kBandCount * 160u);
            for (int c = 0; c < spec.columns; ++c) {
                const auto exact = crossedLossDb(from, spec.centre(c, r), design.walls, design.materials);
                for (int b = 0; b < kBandCount; ++b) {
                    if (std::abs(exact[b] - row[b * 160 + c]) > 1e-3) ++differing;
                }
            }
        }
        EXPECT_EQ(differing, 0) << from.xM << "," << from.yM;
    }
}

TEST(Prediction, FollowsTheModelAndCountsWallsAndFloors) {
    FloorDesign design;
    // One material losing 10, 20 and 30 dB per band; the 5 GHz case below loses its 20. One wall
    // of it stands at x 5.
    design.materials = {{"test", {10, 20, 30}}};
    design.walls = {{{5, -10}, {5, 10}, 0}};
    design.model.exponent = 3.0;
    const PlannedAp ap = apAt({0, 0});
    // Free-space loss over the first metre at 5180 MHz, the centre of channel 36: 20·log10(5180) −
    // 27.55 ≈ 46.7 dB.
    const double firstMetre = 20 * std::log10(5180.0) - 27.55;
    // 4 m in the open, then 10 m behind the wall.
    EXPECT_NEAR(predictedRssiDbm(design, {&ap, 0}, ap.radios[0], {4, 0}), 20 - firstMetre - 30 * std::log10(4.0), 1e-9);
    // At 10 m the exponent 3 gives 30·log10(10) = 30 dB, and the wall between adds 20 dB.
    EXPECT_NEAR(predictedRssiDbm(design, {&ap, 0}, ap.radios[0], {10, 0}), 20 - firstMetre - 30 - 20, 1e-9);
    // Upstairs: the slab instead of the walls, and the storey's height.
    const double d = std::hypot(10.0, design.model.storeyM);
    // One floor up, the wall is not counted. The distance grows to the hypotenuse over the storey
    // height, and the floor loss for one floor is taken off.
    EXPECT_NEAR(predictedRssiDbm(design, {&ap, 1}, ap.radios[0], {10, 0}),
                20 - firstMetre - 30 * std::log10(d) - design.model.floorLossDb[1], 1e-9);

    const std::vector<PlacedAp> aps = {{&ap, 0}};
    PredictionRequest request;
    request.widthM = 12;
    request.heightM = 4;
    request.cellM = 0.5;
    // 12 m at 0.5 m cells gives 24 columns. Each cell must match the point prediction at its
    // centre within 0.01 dB.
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
    // At cell (10, 2), between the two APs, both count as overlapping while they share channel 36.
    // Once the second moves to 52, only 1 does.
    EXPECT_EQ(sameChannel.at(10, 2), 2);
    EXPECT_EQ(ownChannels.at(10, 2), 1);
    request.options.kind = MapKind::Secondary;
    const MapGrid secondary = predictMap(design, ownAps(design), request);
    // Next to the first AP, the secondary map shows the farther AP, so it lies below the map made
    // with default options.
    EXPECT_LT(secondary.at(1, 1), predictMap(design, ownAps(design), PredictionRequest{{}, 20, 4, 1}).at(1, 1));
}

// The demo office drawn by the program, its APs where the demo hangs them,
// against a survey of 100 points: half fit the model, the other half judge it.
TEST(Calibration, DemoSurveyIsPredictedWithinAFewDecibels) {
    DemoSurvey survey;
    for (int j = 0; j < 10; ++j) {
        // A 10 × 10 grid, 4 m apart across and 2.5 m apart down, covering the 40 × 25 m office.
        for (int i = 0; i < 10; ++i) survey.recordAt({2.0 + 4.0 * i, 1.25 + 2.5 * j});
    }
    const auto points = mapPoints(survey.project(), survey.floorId(), {});
    ASSERT_EQ(points.size(), 100u);
    std::vector<const SurveyPoint*> fit, judge;
    // Even-indexed points go to fitting and odd-indexed points to judging, so the model is judged
    // on points it was not fitted to.
    for (size_t i = 0; i < points.size(); ++i) (i % 2 == 0 ? fit : judge).push_back(points[i]);

    const FloorDesign design = demoDesign();
    const auto before = signalMapRmse(survey.project(), judge, design);
    ASSERT_TRUE(before);
    EXPECT_LT(*before, 5.0);
    const auto calibrated = calibrate(design, observationsOf(survey.project(), fit, design));
    ASSERT_TRUE(calibrated);
    // Calibration must lower the error on the points it was fitted to, and the held-out error must
    // then fall below 4 dB.
    EXPECT_LT(*calibrated->rmseAfterDb, *calibrated->rmseBeforeDb);
    const auto after = signalMapRmse(survey.project(), judge, calibrated->design);
    ASSERT_TRUE(after);
    EXPECT_LT(*after, 4.0);
    std::printf("signal map RMSE on held-out points: %.2f dB before, %.2f dB after; exponent %.2f\n", *before, *after,
                calibrated->design.model.exponent);
}

// The 5 GHz radios of the APs, as BSSs.
std::vector<BssInfo> fiveGhzRadios(const std::vector<PlannedAp>& aps) {
    std::vector<BssInfo> five;
    for (const PlannedAp& ap : aps) {
        for (const PlannedRadio& r : ap.radios) {
            if (r.band == Band::Ghz5) five.push_back({.band = r.band, .ch = r.ch, .widthMhz = r.widthMhz});
        }
    }
    return five;
}

// A design for a built-in profile (0 voice, 1 data) over the demo office's walls.
Suggestion suggestForDemoOffice(size_t profile, size_t maxAps, FloorDesign& design) {
    // The design's walls are replaced with the demo walls, and the caller gets the design back for
    // judging. The office is 40 × 25 m.
    design.walls = demoWalls();
    SuggestionRequest request;
    request.profile = builtInProfiles()[profile];
    request.model = defaultSuggestedAp();
    request.maxAps = maxAps;
    return suggestDesign(design, 40, 25, request);
}

TEST(ChannelPlan, ChannelsOfEachWidthAreTheAlignedBlocks) {
    struct Case {
        Band band;
        int32_t width;
        std::vector<int32_t> channels;
    };
    const Case cases[] = {
        {Band::Ghz2_4, 20, {1, 6, 11}},
        {Band::Ghz5, 80, {36, 52, 100, 116, 132}},
        {Band::Ghz5, 160, {36, 100}},
        {Band::Ghz6, 160, {1, 33, 65}},
        {Band::Ghz6, 320, {1}},
    };
    // 2.4 GHz at 20 MHz gives the three channels 1, 6 and 11. Wider channels are the aligned
    // blocks that fit the band: five of 80 MHz and two of 160 MHz at 5 GHz, and one of 320 MHz at
    // 6 GHz.
    for (const Case& c : cases) EXPECT_EQ(channelsFor(c.band, c.width), c.channels) << c.width;
    EXPECT_EQ(channelsFor(Band::Ghz5, 20).size(), 20u);
}

TEST(ChannelPlan, PlannedRadiosShareNoSpectrumAndAvoidLoudNeighbours) {
    FloorDesign design;
    for (int i = 0; i < 3; ++i) {
        PlannedAp ap = defaultSuggestedAp();
        // Three default APs 10 m apart along one line.
        ap.at = {5.0 + 10 * i, 5};
        design.aps.push_back(ap);
    }
    BssInfo loud;
    loud.band = Band::Ghz5;
    loud.ch = 36;
    loud.widthMhz = 80;
    // A neighbour heard at −50 dBm on 36 with 80 MHz. Every planned 5 GHz radio must avoid it as
    // well as each other.
    planChannels(design, {{loud, -50}});
    const std::vector<BssInfo> five = fiveGhzRadios(design.aps);
    // Each default AP must have exactly one 5 GHz radio.
    ASSERT_EQ(five.size(), 3u);
    for (size_t i = 0; i < five.size(); ++i) {
        EXPECT_FALSE(shareSpectrum(five[i], loud)) << five[i].ch;
        for (size_t j = i + 1; j < five.size(); ++j) EXPECT_FALSE(shareSpectrum(five[i], five[j]));
    }
}

// The data requirement on 95 % of the demo office with no more APs than the
// demo hangs from its ceiling, judged again on a fine raster.
TEST(DesignSuggestion, CoversTheDemoOfficeWithFewAps) {
    FloorDesign design;
    const Suggestion s = suggestForDemoOffice(1, 32, design);
    EXPECT_TRUE(s.met);
    EXPECT_LE(s.aps.size(), demoCeilingApCount());
    design.aps = s.aps;
    const RequirementResult judged =
        predictRequirement(design, ownAps(design), builtInProfiles()[1], PredictionRequest{{}, 40, 25, 0.25});
    EXPECT_GE(judged.passShare(), 0.95);
    std::printf("suggested %zu APs, data requirement met on %.1f %% of the office\n", s.aps.size(),
                100 * judged.passShare());
}

// Voice needs a second AP everywhere: more APs, and their 5 GHz channels apart.
TEST(DesignSuggestion, VoiceDesignKeepsItsChannelsApart) {
    FloorDesign design;
    // The voice profile, limited to 6 APs.
    const Suggestion s = suggestForDemoOffice(0, 6, design);
    ASSERT_GE(s.aps.size(), 2u);
    std::printf("voice: %zu APs, met on %.1f %% of the search raster\n", s.aps.size(), 100 * s.passShare);
    const std::vector<BssInfo> five = fiveGhzRadios(s.aps);
    for (size_t i = 0; i < five.size(); ++i) {
        for (size_t j = i + 1; j < five.size(); ++j) EXPECT_FALSE(shareSpectrum(five[i], five[j]));
    }
}

TEST(DesignEditor, WallsSnapToEndsAndRunStraight) {
    DesignEditor editor;
    ASSERT_TRUE(editor.addWall({0, 0}, {10, 0}, 0));
    // Near the last end: from there; Shift: across or down from the start.
    EXPECT_EQ(editor.wallPoint({10.2, 0.3}, std::nullopt, false), (PlanPoint{10, 0}));
    EXPECT_EQ(editor.wallPoint({12, 3}, std::nullopt, false), (PlanPoint{12, 3}));
    EXPECT_EQ(editor.wallPoint({10.5, 6}, PlanPoint{10, 0}, true), (PlanPoint{10, 6}));
    EXPECT_EQ(editor.wallPoint({16, 0.8}, PlanPoint{10, 0}, true), (PlanPoint{16, 0}));
    EXPECT_FALSE(editor.addWall({1, 1}, {1.1, 1}, 0));   // too short to be a wall
    EXPECT_FALSE(editor.addWall({1, 1}, {5, 1}, 999));  // no such material
    ASSERT_TRUE(editor.addWall({10, 0}, {10, 6}, 3));
    // The point (9.8, 3) lies 0.2 m from wall 1, which runs along x 10 from y 0 to 6.
    EXPECT_EQ(editor.wallNear({9.8, 3}, 0.5), 1u);
    EXPECT_EQ(editor.wallNear({5, 3}, 0.5), std::nullopt);
    ASSERT_TRUE(editor.setWallMaterial(1, 0));
    EXPECT_EQ(editor.design().walls[1].material, 0u);
    editor.undo();
    EXPECT_EQ(editor.design().walls[1].material, 3u);
    ASSERT_TRUE(editor.deleteWall(0));
    EXPECT_EQ(editor.design().walls.size(), 1u);
    // The first undo brings back the deleted wall 0, and the second removes the wall added second.
    // That leaves the first wall, ending at (10, 0).
    editor.undo();
    editor.undo();
    EXPECT_EQ(editor.design().walls.size(), 1u);
    EXPECT_EQ(editor.design().walls[0].b, (PlanPoint{10, 0}));
}

TEST(DesignEditor, ApsArePlacedMovedCopiedDeletedAndUndone) {
    DesignEditor editor;
    const size_t a = editor.addAp({5, 5});
    EXPECT_EQ(editor.design().aps[a].radios.size(), 2u);
    ASSERT_TRUE(editor.moveAp(a, {8, 4}));
    const auto copy = editor.copyAp(a);
    ASSERT_TRUE(copy);
    // A copy is placed 1 m east of its original, so the AP moved to (8, 4) is copied to (9, 4).
    EXPECT_EQ(editor.design().aps[*copy].at, (PlanPoint{9, 4}));
    EXPECT_EQ(editor.apNear({9.2, 4.1}, 0.5), copy);
    ASSERT_TRUE(editor.deleteAp(a));
    ASSERT_EQ(editor.design().aps.size(), 1u);
    // Index 5 names no AP, so the call fails.
    EXPECT_FALSE(editor.deleteAp(5));
    const FloorDesign beforeDemo = editor.design();
    editor.useDemoWalls();
    EXPECT_EQ(editor.design().walls, demoWalls());
    // Taking the demo walls is itself one undo step, restoring the design as it was.
    editor.undo();
    EXPECT_EQ(editor.design(), beforeDemo);
    while (editor.canUndo()) editor.undo();
    EXPECT_TRUE(editor.design().aps.empty());
}

}  // namespace
}  // namespace nimbrela::survey
