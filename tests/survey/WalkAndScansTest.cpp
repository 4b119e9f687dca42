// The continuous walk's placement by time, the averaging of a point's scans,
// and where the APs of a survey probably stand.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "DemoSurvey.h"
#include "survey/maps/ApLocator.h"
#include "survey/maps/MapValues.h"
#include "survey/recording/ScanAverage.h"
#include "survey/recording/WalkPlacement.h"

namespace nimbrela::survey {
namespace {

SurveyTime at(int seconds) { return SurveyTime(std::chrono::seconds(1'760'000'000 + seconds)); }

struct WalkCase {
    const char* what;
    int seconds;
    std::optional<PlanPoint> place;
};

// Clicks: start at (0,0), turn at (10,0) ten seconds later, end at (10,5) after five more.
const std::vector<WalkMark> kWalk = {{at(0), {0, 0}}, {at(10), {10, 0}}, {at(15), {10, 5}}};

const WalkCase kWalkCases[] = {
    {"before the start", -1, std::nullopt},
    {"at the start", 0, PlanPoint{0, 0}},
    {"a quarter along the first leg", 2, PlanPoint{2, 0}},
    {"at the turn", 10, PlanPoint{10, 0}},
    {"along the second leg", 13, PlanPoint{10, 3}},
    {"at the end", 15, PlanPoint{10, 5}},
    {"after the end", 16, std::nullopt},
};

class WalkPlacement : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkPlacement, ScansArePlacedAlongTheirSegmentByTime) {
    const WalkCase& c = GetParam();
    const auto place = placeOnWalk(kWalk, at(c.seconds));
    ASSERT_EQ(place.has_value(), c.place.has_value()) << c.what;
    if (!place) return;
    EXPECT_NEAR(place->xM, c.place->xM, 1e-9) << c.what;
    EXPECT_NEAR(place->yM, c.place->yM, 1e-9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Walk, WalkPlacement, ::testing::ValuesIn(kWalkCases));

TEST(WalkPlacementEdges, MillisecondsCountAndTwoClicksAtOnceStandForTheLaterOne) {
    const std::vector<WalkMark> walk = {{at(0), {0, 0}}, {at(0), {4, 4}}, {at(4), {8, 4}}};
    EXPECT_EQ(placeOnWalk(walk, at(0)), (PlanPoint{4, 4}));
    const auto place = placeOnWalk(walk, at(1) + std::chrono::milliseconds(500));
    EXPECT_NEAR(place->xM, 5.5, 1e-9);
    EXPECT_FALSE(placeOnWalk({}, at(0)).has_value());
}

ApEntry entry(const char* bssid, int rssi, int ch = 36) {
    ApEntry e;
    e.bssid = *MacAddress::parse(bssid);
    e.ssid = "Office";
    e.band = Band::Ghz5;
    e.channel = ch;
    e.rssiDbm = rssi;
    return e;
}

TEST(ScanAverage, EachBssOnceWithItsMeanOverTheScansThatHeardIt) {
    const auto heard = averageScans({{entry("02:00:00:00:00:01", -60), entry("02:00:00:00:00:02", -80)},
                                     {entry("02:00:00:00:00:01", -65), entry("02:00:00:00:00:03", -40)}});
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].bss.bssid.text(), "02:00:00:00:00:03");
    EXPECT_EQ(heard[1].rssiDbm, -63);  // -62.5 rounds away from zero
    EXPECT_EQ(heard[2].rssiDbm, -80);
    // A BSS that changed channel between the scans counts as two.
    EXPECT_EQ(averageScans({{entry("02:00:00:00:00:01", -60)}, {entry("02:00:00:00:00:01", -60, 40)}}).size(), 2u);
    // A scan that heard a BSS without a reading adds nothing to its mean, nor records it alone.
    ApEntry silent = entry("02:00:00:00:00:01", 0);
    silent.rssiDbm.reset();
    ApEntry silentOnly = entry("02:00:00:00:00:09", 0);
    silentOnly.rssiDbm.reset();
    const auto withSilent = averageScans({{entry("02:00:00:00:00:01", -60)}, {silent, silentOnly}});
    ASSERT_EQ(withSilent.size(), 1u);
    EXPECT_EQ(withSilent[0].rssiDbm, -60);
}

// The noise of the channel in use stands for its band; other bands keep none.
TEST(ScanAverage, TheNoiseFigureGoesToTheReadingsOfItsBand) {
    ApEntry low = entry("02:00:00:00:00:04", -50, 6);
    low.band = Band::Ghz2_4;
    std::vector<HeardBss> heard = averageScans({{entry("02:00:00:00:00:01", -60), low}});
    applyNoiseFloor(heard, NoiseFloor{-92, 5180});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].bss.band, Band::Ghz2_4);
    EXPECT_EQ(heard[0].noiseDbm, std::nullopt);
    EXPECT_EQ(heard[1].noiseDbm, -92);
    applyNoiseFloor(heard, std::nullopt);
    EXPECT_EQ(heard[1].noiseDbm, -92);
}

bool onSite(const MacAddress& bssid, const demo::ApSite& site) {
    return std::equal(site.bssidPrefix.begin(), site.bssidPrefix.end(), bssid.octets().begin());
}

TEST(ApLocator, FindsTheOfficeApsOfTheDemoFloorWithinAFewMetres) {
    DemoSurvey survey;
    survey.recordGrid(3);
    const auto estimated = estimateApPositions(survey.project(), mapPoints(survey.project(), survey.floorId(), {}));
    int found = 0;
    for (const demo::ApSite& site : demo::apSites()) {
        if (site.label.rfind("Office AP", 0) != 0) continue;
        for (const EstimatedAp& ap : estimated) {
            if (ap.ssid != "Nimbrela-Office" || !onSite(ap.bssid, site)) continue;
            EXPECT_LT(std::hypot(ap.at.xM - site.at.xM, ap.at.yM - site.at.yM), 3.5) << ap.bssid.text();
            ++found;
        }
    }
    EXPECT_EQ(found, 6);  // three APs, two office radios each

    // One mark per box: its radios and virtual APs make one.
    const auto boxes = onePerDevice(estimated);
    std::set<std::string> prefixes;
    for (const EstimatedAp& ap : boxes)
        EXPECT_TRUE(prefixes.insert(ap.bssid.text().substr(0, 15)).second) << ap.bssid.text();
    EXPECT_LT(boxes.size(), estimated.size());
}

}  // namespace
}  // namespace nimbrela::survey
