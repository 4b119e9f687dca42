// Requirement profiles: the verdict of each place and the share that passes.

#include <gtest/gtest.h>

#include <cmath>

#include "survey/maps/Requirements.h"

namespace nimbrela::survey {
namespace {

// NaN marks a place the map could not estimate. The requirement code turns such a cell into an
// Unknown verdict, never a Fail.
constexpr float kUnknown = NAN;

// Builds a one-row grid with one cell per value, so the verdict vector lines up index by index
// with the values passed in. Every cell's nearest point is 1 m away.
MapGrid gridOf(std::vector<float> values) {
    MapGrid g;
    g.spec = gridCovering(static_cast<double>(values.size()), 1, 1);
    g.values = std::move(values);
    g.nearestM.assign(g.values.size(), 1);
    return g;
}

TEST(Requirements, EveryConditionMustHoldAndAnUnknownMapLeavesThePlaceUnknown) {
    const RequirementProfile voice = builtInProfiles().at(0);
    ASSERT_EQ(voice.name, "音声");
    const MapGrid signal = gridOf({-60, -67, -68, -60, -60, kUnknown});
    const MapGrid secondary = gridOf({-66, -67, -60, -70, -60, -60});
    const MapGrid snr = gridOf({30, 25, 40, 40, 24.9f, 40});
    const MapGrid overlap = gridOf({2, 1, 1, 1, 1, 1});
    // The grids go in the order of the profile's conditions. Cells 2, 3 and 4 each fail on one
    // value: signal -68 where -67 passed, secondary -70, and SNR 24.9. Cell 5 is Unknown because
    // its signal is NaN, even though every other value would pass. The share is 2 passing over 5
    // known, which is 0.4.
    const RequirementResult r = evaluateRequirement(voice, {&signal, &secondary, &snr, &overlap});
    using V = CellVerdict;
    EXPECT_EQ(r.cells, (std::vector<V>{V::Pass, V::Pass, V::Fail, V::Fail, V::Fail, V::Unknown}));
    EXPECT_EQ(r.knownCells, 5u);
    EXPECT_EQ(r.passingCells, 2u);
    EXPECT_DOUBLE_EQ(r.passShare(), 0.4);
}

TEST(Requirements, OverlapIsAnUpperLimit) {
    // The `true` makes 2 an inclusive upper limit. So 0 and 2 pass, while 2.5 and 3 fail.
    const RequirementProfile profile{"test", {{MapKind::Overlap, true, 2}}};
    const MapGrid overlap = gridOf({0, 2, 2.5f, 3});
    const RequirementResult r = evaluateRequirement(profile, {&overlap});
    EXPECT_EQ(r.passingCells, 2u);
}

TEST(Requirements, DataNeedsOnlyTheSignal) {
    const RequirementProfile data = builtInProfiles().at(1);
    const MapGrid signal = gridOf({-72, -72.5f, kUnknown, kUnknown});
    // A signal of -72 passes and -72.5 fails. The two NaN cells are left out of the count, giving
    // 1 of 2.
    const RequirementResult r = evaluateRequirement(data, {&signal});
    EXPECT_EQ(r.knownCells, 2u);
    EXPECT_DOUBLE_EQ(r.passShare(), 0.5);
}

TEST(Requirements, NothingKnownPassesNothing) {
    const RequirementProfile data = builtInProfiles().at(1);
    const MapGrid signal = gridOf({kUnknown, kUnknown});
    // With no known cell the share comes out as 0, not the NaN of 0/0.
    EXPECT_DOUBLE_EQ(evaluateRequirement(data, {&signal}).passShare(), 0);
    // Grids that do not fit the profile give no verdict at all.
    EXPECT_TRUE(evaluateRequirement(data, {}).cells.empty());
    const MapGrid other = gridOf({-50});
    // The signal grid has two cells and `other` has one. Sizes that disagree give an empty verdict
    // list, just as a missing grid does.
    EXPECT_TRUE(evaluateRequirement(builtInProfiles().at(0), {&signal, &other, &signal, &signal}).cells.empty());
}

}  // namespace
}  // namespace nimbrela::survey
