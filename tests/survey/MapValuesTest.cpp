// The value of each map at a survey point, and which BSSs share the air.

#include <gtest/gtest.h>

#include "survey/maps/MapValues.h"
#include "survey/maps/Spectrum.h"

namespace nimbrela::survey {
namespace {

BssInfo bss(const char* bssid, const char* ssid, const char* band, int ch, int width = 20, const char* phy = "11ax") {
    return {
        MacAddress::parse(bssid).value_or(MacAddress()), ssid, bandFromText(band), ch, width, "WPA2-PSK(AES)", phy, 0};
}

MacAddress mac(const char* text) { return *MacAddress::parse(text); }

// One point hearing: the office on two APs (two radios each), a guest SSID on
// the first AP's radio, and a neighbour on the same channel.
struct OnePoint {
    Project project;
    OnePoint() {
        project.floors.push_back({.id = 1, .name = "1F"});
        project.bsses = {
            bss("24:DE:C6:11:22:38", "Office", "5G", 36, 80),  // AP 1, 5 GHz
            bss("24:DE:C6:11:22:30", "Office", "2.4G", 1),     // AP 1, 2.4 GHz
            bss("24:DE:C6:11:22:39", "Guest", "5G", 36, 80),   // AP 1's second SSID
            bss("24:DE:C6:55:66:78", "Office", "5G", 44, 80),  // AP 2, same 80 MHz block
            bss("24:DE:C6:55:66:70", "Office", "2.4G", 6),     // AP 2, 2.4 GHz
            bss("10:6F:3F:AB:CD:18", "Neighbour", "5G", 40, 40),
        };
        SurveyPoint p;
        p.id = 7;
        p.floorId = 1;
        p.at = {3, 4};
        p.readings = {{0, -52, -90},          {1, -48, std::nullopt}, {2, -53, std::nullopt},
                      {3, -66, std::nullopt}, {4, -75, std::nullopt}, {5, -81, std::nullopt}};
        project.points.push_back(p);
    }
    double value(MapKind kind, BssSelection selection = {}, bool* assumed = nullptr) {
        MapOptions o;
        o.kind = kind;
        o.selection = std::move(selection);
        const PointValues v = pointValues(project, mapPoints(project, 1, {}), o);
        if (assumed) *assumed = v.noiseAssumed;
        return v.values.at(0).value;
    }
};

TEST(MapValues, SignalIsTheStrongestOfTheSelection) {
    OnePoint p;
    EXPECT_EQ(p.value(MapKind::Signal), -48);
    EXPECT_EQ(p.value(MapKind::Signal, {.band = Band::Ghz5}), -52);
    EXPECT_EQ(p.value(MapKind::Signal, {.ssid = "Guest"}), -53);
    EXPECT_EQ(p.value(MapKind::Signal, {.bssid = mac("24:de:c6:55:66:78")}), -66);
    // Not heard at all: a dead spot, not an unknown place.
    EXPECT_EQ(p.value(MapKind::Signal, {.ssid = "Nobody"}), kNoSignalDbm);
}

TEST(MapValues, SecondaryIsTheNextApOfTheSameNetworkNotAnotherRadioOfTheFirst) {
    OnePoint p;
    // Strongest: AP 1 at 2.4 GHz; its 5 GHz radio is the same AP, so AP 2 is the one to roam to.
    EXPECT_EQ(p.value(MapKind::Secondary), -66);
    EXPECT_EQ(p.value(MapKind::Secondary, {.band = Band::Ghz2_4}), -75);
    EXPECT_EQ(p.value(MapKind::Secondary, {.ssid = "Guest"}), kNoSignalDbm);
}

TEST(MapValues, SnrUsesTheNoiseFigureOrSaysItAssumedOne) {
    OnePoint p;
    bool assumed = false;
    EXPECT_EQ(p.value(MapKind::Snr, {.band = Band::Ghz5}, &assumed), -52 + 90);
    EXPECT_FALSE(assumed);
    EXPECT_EQ(p.value(MapKind::Snr, {}, &assumed), -48 + 95);
    EXPECT_TRUE(assumed);
}

TEST(MapValues, OverlapCountsEveryRadioOnTheServingChannelAboveTheThreshold) {
    OnePoint p;
    // 5 GHz: AP 1 (its two SSIDs are one radio) and AP 2 share the 36-48 block;
    // the neighbour at -81 is above the -82 threshold.
    EXPECT_EQ(p.value(MapKind::Overlap, {.band = Band::Ghz5}), 3);
    // The guest SSID's channel is the same, whatever network the others belong to.
    EXPECT_EQ(p.value(MapKind::Overlap, {.ssid = "Guest"}), 3);
    // 2.4 GHz: channels 1 and 6 do not overlap.
    EXPECT_EQ(p.value(MapKind::Overlap), 1);
    EXPECT_EQ(p.value(MapKind::Overlap, {.ssid = "Nobody"}), 0);
}

TEST(MapValues, RateIsTheFastestApsEstimatedSpeed) {
    OnePoint p;
    // 11ax, 80 MHz, two streams at -52 dBm (MCS 11): 4.187 × 143.4 × 2, more
    // than the strongest AP (2.4 GHz, 20 MHz) gives.
    EXPECT_EQ(p.value(MapKind::Rate), 1201);
    // At 2.4 GHz: 20 MHz at MCS 11, 143.4 × 2.
    EXPECT_EQ(p.value(MapKind::Rate, {.band = Band::Ghz2_4}), 287);
    EXPECT_EQ(p.value(MapKind::Rate, {.ssid = "Nobody"}), 0);
}

TEST(MapValues, OnlyEnabledPointsOfTheFloorButTheExcludedOnesCount) {
    OnePoint p;
    p.project.points.push_back({.id = 8, .floorId = 1, .enabled = false});
    p.project.points.push_back({.id = 9, .floorId = 2});
    p.project.points.push_back({.id = 10, .floorId = 1});
    EXPECT_EQ(mapPoints(p.project, 1, {}).size(), 2u);
    EXPECT_EQ(mapPoints(p.project, 1, {7}).size(), 1u);
}

TEST(MapKinds, NamesRoundTrip) {
    for (MapKind k : kAllMapKinds) EXPECT_EQ(mapKindNamed(mapKindName(k)), k);
    EXPECT_FALSE(mapKindNamed("heat").has_value());
}

struct SpectrumCase {
    const char* name;
    BssInfo a, b;
    bool shared;
};

const SpectrumCase kSpectrumCases[] = {
    {"Ch1Ch6", bss("", "", "2.4G", 1), bss("", "", "2.4G", 6), false},
    {"Ch1Ch3", bss("", "", "2.4G", 1), bss("", "", "2.4G", 3), true},
    {"Ch1Ch5", bss("", "", "2.4G", 1), bss("", "", "2.4G", 5), false},
    {"Ch1Wide40Ch5", bss("", "", "2.4G", 1, 40), bss("", "", "2.4G", 5), true},
    {"Ch13Ch14", bss("", "", "2.4G", 13), bss("", "", "2.4G", 14), true},
    {"Ch36Ch40", bss("", "", "5G", 36), bss("", "", "5G", 40), false},
    {"Block36To48", bss("", "", "5G", 36, 80), bss("", "", "5G", 48), true},
    {"Block36Ch52", bss("", "", "5G", 36, 80), bss("", "", "5G", 52), false},
    {"Block100To128", bss("", "", "5G", 100, 160), bss("", "", "5G", 128), true},
    {"Block100Ch132", bss("", "", "5G", 104, 160), bss("", "", "5G", 132), false},
    {"Block149To161", bss("", "", "5G", 149, 80), bss("", "", "5G", 161), true},
    {"Ch144Block149", bss("", "", "5G", 144, 20), bss("", "", "5G", 149, 80), false},
    {"SixGBlock33To45", bss("", "", "6G", 37, 80), bss("", "", "6G", 33), true},
    {"SixGBlock33Ch29", bss("", "", "6G", 37, 80), bss("", "", "6G", 29), false},
    {"OtherBand", bss("", "", "6G", 1), bss("", "", "5G", 36), false},
    {"UnknownBand", bss("", "", "?", 0), bss("", "", "?", 0), false},
};

class SharedSpectrum : public ::testing::TestWithParam<SpectrumCase> {};

TEST_P(SharedSpectrum, BothWays) {
    const SpectrumCase& c = GetParam();
    EXPECT_EQ(shareSpectrum(c.a, c.b), c.shared);
    EXPECT_EQ(shareSpectrum(c.b, c.a), c.shared);
}

INSTANTIATE_TEST_SUITE_P(Channels, SharedSpectrum, ::testing::ValuesIn(kSpectrumCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SameDevice, BssidsThatDifferInTheLastOctet) {
    EXPECT_TRUE(sameDevice(mac("24:DE:C6:11:22:38"), mac("24:de:c6:11:22:30")));
    EXPECT_FALSE(sameDevice(mac("24:DE:C6:11:22:38"), mac("24:DE:C6:11:23:38")));
    EXPECT_FALSE(sameDevice(mac("24:DE:C6:11:22:38"), mac("25:DE:C6:11:22:38")));
}

}  // namespace
}  // namespace nimbrela::survey
