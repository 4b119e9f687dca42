// The channel-use map: how busy the strongest AP's channel was, at the points
// and between them.

#include <gtest/gtest.h>

#include <cmath>

#include "survey/maps/ChannelUseMap.h"
#include "survey/maps/MapValues.h"
#include "survey/maps/SurveyMap.h"

namespace nimbrela::survey {
namespace {

BssInfo bss(const char* bssid, Band band, int ch) {
    return {*MacAddress::parse(bssid), "Office", band, ch, 20, "WPA2-PSK(AES)", "11ax", 0};
}

// Three points on a 20 × 10 m floor: the first two measured the channels, the
// third did not; the 5 GHz AP is the strongest at the first, the 2.4 GHz one
// at the others.
struct ThreePoints {
    Project project;
    ThreePoints() {
        project.floors.push_back({.id = 1, .name = "1F", .widthM = 20, .heightM = 10});
        project.bsses = {bss("02:00:00:00:00:01", Band::Ghz5, 36), bss("02:00:00:00:00:02", Band::Ghz2_4, 6)};
        const auto point = [&](int64_t id, PlanPoint at, std::vector<Reading> readings, std::vector<ChannelUse> use) {
            SurveyPoint p;
            p.id = id;
            p.floorId = 1;
            p.at = at;
            p.readings = std::move(readings);
            p.channelUse = std::move(use);
            project.points.push_back(p);
        };
        point(1, {2, 2}, {{0, -45, std::nullopt}, {1, -60, std::nullopt}}, {{5180, 200, -95}, {2437, 700, -91}});
        point(2, {10, 5}, {{0, -70, std::nullopt}, {1, -50, std::nullopt}}, {{5180, 400, -95}, {2437, 500, -91}});
        point(3, {18, 8}, {{1, -55, std::nullopt}}, {});
    }
    MapOptions options(BssSelection selection = {}) const {
        MapOptions o;
        o.kind = MapKind::ChannelUse;
        o.selection = std::move(selection);
        return o;
    }
};

TEST(ChannelUseMap, FrequencyOfAChannel) {
    const struct {
        Band band;
        int32_t ch;
        uint32_t freq;
    } cases[] = {{Band::Ghz2_4, 1, 2412},  {Band::Ghz2_4, 13, 2472}, {Band::Ghz2_4, 14, 2484}, {Band::Ghz2_4, 15, 0},
                 {Band::Ghz5, 36, 5180},   {Band::Ghz5, 165, 5825},  {Band::Ghz6, 1, 5955},   {Band::Ghz6, 2, 5935},
                 {Band::Ghz6, 233, 7115},  {Band::Ghz6, 0, 0},       {Band::Unknown, 6, 0},   {Band::Ghz5, -4, 0}};
    for (const auto& c : cases) EXPECT_EQ(channelFrequencyMhz(c.band, c.ch), c.freq) << bandText(c.band) << c.ch;
}

TEST(ChannelUseMap, NamedAndScaled) {
    EXPECT_EQ(mapKindNamed("busy"), MapKind::ChannelUse);
    EXPECT_EQ(mapKindName(MapKind::ChannelUse), "busy");
    EXPECT_EQ(mapKindLabel(MapKind::ChannelUse), "チャネル使用率");
    EXPECT_EQ(mapUnit(MapKind::ChannelUse), "%");
    EXPECT_EQ(kAllMapKinds[std::size(kAllMapKinds) - 1], MapKind::ChannelUse);
}

TEST(ChannelUseMap, EachPointItsOwnFigureElseTheChannelsMean) {
    ThreePoints t;
    const std::vector<const SurveyPoint*> points = mapPoints(t.project, 1, {});
    EXPECT_EQ(busyPercentByFrequency(points), (std::map<uint32_t, double>{{2437, 60.0}, {5180, 30.0}}));
    EXPECT_EQ(pointBusyPercent(t.project.points[0], 5180), 20.0);
    EXPECT_EQ(pointBusyPercent(t.project.points[2], 5180), std::nullopt);

    MapOptions o = t.options();
    o.busyPercentByFreq = busyPercentByFrequency(points);
    const PointValues v = pointValues(t.project, points, o);
    ASSERT_EQ(v.values.size(), 3u);
    EXPECT_EQ(v.values[0].value, 20.0);  // channel 36, its own figure
    EXPECT_EQ(v.values[1].value, 50.0);  // channel 6, its own figure
    EXPECT_EQ(v.values[2].value, 60.0);  // channel 6, measured elsewhere: the mean

    // Without any figure of the strongest AP's channel a point has no value.
    MapOptions none = t.options();
    EXPECT_TRUE(pointValues(t.project, {&t.project.points[2]}, none).values.empty());
}

TEST(ChannelUseMap, TheRasterTakesTheStrongestApsChannel) {
    ThreePoints t;
    MapRequest request;
    request.floorId = 1;
    request.options = t.options({.band = Band::Ghz5});
    request.cellM = 1.0;
    const SurveyMap map = buildMap(t.project, request);
    ASSERT_EQ(map.points.values.size(), 2u);  // the third point heard no 5 GHz AP
    size_t known = 0;
    for (const float value : map.grid.values) {
        if (std::isnan(value)) continue;
        EXPECT_NEAR(value, 30.0, 1e-4);  // only channel 36 there: its mean
        ++known;
    }
    EXPECT_GT(known, 0u);
}

}  // namespace
}  // namespace nimbrela::survey
