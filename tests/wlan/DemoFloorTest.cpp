// The demo floor and its signal model: every AP stands somewhere, the signal
// falls with distance and walls, and the environment follows the adapter's
// place only while it has one.

#include <gtest/gtest.h>

#include <cmath>

#include "wlan/demo/DemoEnvironment.h"
#include "wlan/demo/DemoFloor.h"
#include "wlan/demo/DemoSignal.h"

namespace nimbrela::demo {
namespace {

// Looks up the table row with this SSID and channel. If no row matches, it records a non-fatal
// failure naming the SSID and returns row 0, so the calling test keeps running.
size_t rowOf(const std::string& ssid, uint8_t channel) {
    const auto& t = apTable();
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].ssid == ssid && t[i].channel == channel) return i;
    }
    ADD_FAILURE() << ssid;
    return 0;
}

TEST(DemoFloor, EveryApOfTheTableStandsOnASite) {
    // Every row index must map through siteOf to a site whose label is not "unplaced".
    for (size_t i = 0; i < apTable().size(); ++i) EXPECT_NE(siteOf(i).label, "unplaced") << i;
}

TEST(DemoFloor, TheCompanysApsHangInsideTheOffice) {
    // Each of the three rows must lie strictly inside the office, between 0 and widthM and between
    // 0 and heightM, so a point on the edge fails.
    for (uint8_t ch : {1, 6, 11}) {
        const PlanPoint at = siteOf(rowOf("Nimbrela-Office", ch)).at;
        EXPECT_GT(at.xM, 0);
        EXPECT_LT(at.xM, demoOffice().widthM);
        EXPECT_GT(at.yM, 0);
        EXPECT_LT(at.yM, demoOffice().heightM);
    }
}

// A straight line between two plan points at one frequency, with the total wall loss in dB
// expected along it; `what` names the case in failure output.
struct WallCase {
    const char* what;
    PlanPoint from, to;
    uint32_t mhz;
    double lossDb;
};

// Losses add up per wall crossed. For example, two partitions at 2437 MHz give 3 + 3 = 6 dB, and
// crossing the lift core side to side gives 18 + 18 = 36 dB.
const WallCase kWallCases[] = {
    {"open office", {5, 12}, {30, 15}, 2437, 0},
    {"glass front of a meeting room", {6, 4}, {6, 12}, 5180, 3},
    {"two partitions", {2, 4}, {18, 4}, 2437, 3 + 3},
    {"outer wall", {20, 12}, {20, 30}, 5500, 16},
    {"lift core from side to side", {20, 5}, {33, 5}, 5955, 18 + 18},
    {"through a door", {4, 12}, {4, 6}, 2437, 0},
};

class DemoWalls : public ::testing::TestWithParam<WallCase> {};

TEST_P(DemoWalls, LossOfTheWallsCrossed) {
    const WallCase& c = GetParam();
    EXPECT_DOUBLE_EQ(wallLossDb(c.from, c.to, c.mhz), c.lossDb) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lines, DemoWalls, ::testing::ValuesIn(kWallCases));

TEST(DemoSignal, FallsWithDistanceAndVariesSmoothly) {
    const size_t ap = rowOf("Nimbrela-Office", 36);
    const PlanPoint site = siteOf(ap).at;
    // In the open office, along a line without walls.
    double previous = 0;
    for (double d : {1.0, 4.0, 10.0, 20.0}) {
        const double rssi = modelRssiDbm(ap, 36, {site.xM + d, site.yM}, 7);
        // Moving east from the site at 1, 4, 10 and 20 m, each reading may rise by less than 4 dB
        // over the one before.
        if (d > 1.0) EXPECT_LT(rssi, previous + 4) << d;  // shadowing stays within a few dB
        previous = rssi;
    }
    EXPECT_GT(modelRssiDbm(ap, 36, {site.xM + 1, site.yM}, 7), -45);
    EXPECT_LT(modelRssiDbm(ap, 36, {site.xM + 20, site.yM}, 7), -55);
    // Ten centimetres never make a jump.
    for (double x = 1; x < 39; x += 0.7) {
        const double a = modelRssiDbm(ap, 36, {x, 15}, 7), b = modelRssiDbm(ap, 36, {x + 0.1, 15}, 7);
        EXPECT_LT(std::abs(a - b), 1.0) << x;
    }
    // The shadowing is the seed's own.
    EXPECT_NE(modelRssiDbm(ap, 36, {20, 20}, 7), modelRssiDbm(ap, 36, {20, 20}, 8));
    // The same point and seed must give an identical value.
    EXPECT_EQ(modelRssiDbm(ap, 36, {20, 20}, 7), modelRssiDbm(ap, 36, {20, 20}, 7));
}

TEST(DemoEnvironmentPlaced, TheNearestOfficeApIsTheStrongest) {
    DemoEnvironment env(7);
    const size_t ap1 = rowOf("Nimbrela-Office", 36), ap3 = rowOf("Nimbrela-Office", 52);
    env.placeAdapter(siteOf(ap1).at);
    EXPECT_GT(env.stateOf(ap1).rssiDbm, env.stateOf(ap3).rssiDbm + 15);
    env.placeAdapter(siteOf(ap3).at);
    EXPECT_GT(env.stateOf(ap3).rssiDbm, env.stateOf(ap1).rssiDbm + 15);
}

TEST(DemoEnvironmentPlaced, RadiosTooWeakToDecodeAreNotHeard) {
    DemoEnvironment env(7);
    // Behind the lift core, far from the west side's neighbours.
    env.placeAdapter(PlanPoint{38, 2});
    const size_t westFlat = rowOf("Buffalo-A-1120", 120);
    // The test stops here unless the model puts this AP at least 5 dB below sensitivity, so the
    // absence check below has a clear margin.
    ASSERT_LT(modelRssiDbm(westFlat, 120, {38, 2}, 7), kSensitivityDbm - 5);
    EXPECT_FALSE(env.stateOf(westFlat).present);
    for (const ApIntent& heard : env.intents()) EXPECT_GE(heard.rssi, kSensitivityDbm) << heard.ssid;
}

TEST(DemoEnvironmentPlaced, WithoutAPlaceEveryApKeepsItsOwnLevel) {
    DemoEnvironment placed(7), plain(7);
    // Over six advances, a place must change the intents against an unplaced twin with the same
    // seed. Clearing the place must make them equal again.
    for (int scan = 0; scan < 6; ++scan) {
        placed.placeAdapter(PlanPoint{10, 10});
        EXPECT_NE(placed.intents(), plain.intents());
        placed.placeAdapter(std::nullopt);
        EXPECT_EQ(placed.intents(), plain.intents());
        EXPECT_EQ(placed.bssEntries().size(), plain.bssEntries().size());
        placed.advance();
        plain.advance();
    }
}

}  // namespace
}  // namespace nimbrela::demo
