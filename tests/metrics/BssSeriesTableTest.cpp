// The BSSs a sensor keeps between scans: staleness, the limit and its count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metrics/BssSeriesTable.h"

namespace nimbrela {
namespace {

// A BSS named by one letter: its BSSID ends in the letter's code, so names order as BSSIDs do.
MacAddress bssidOf(const std::string& name) { return MacAddress{0x02, 0, 0, 0, 0, static_cast<uint8_t>(name.at(0))}; }

ApEntry heard(const std::string& name, int32_t rssi = -60) {
    ApEntry e;
    e.bssid = bssidOf(name);
    e.rssiDbm = rssi;
    return e;
}

std::vector<std::string> kept(const BssSeriesTable& table) {
    std::vector<std::string> out;
    for (const auto& [bssid, s] : table.series()) out.emplace_back(1, static_cast<char>(bssid[5]));
    return out;
}

using Bssids = std::vector<std::string>;

TEST(BssSeriesTable, ABssGoesAfterTheGivenNumberOfMissedScans) {
    for (const int stale : {1, 3, 6}) {
        BssSeriesTable table({stale, 100});
        table.update(std::vector{heard("A"), heard("B")}, {}, 100.0);
        for (int missed = 1; missed < stale; ++missed) {
            table.update(std::vector{heard("A")}, {}, 100.0 + missed);
            EXPECT_EQ(kept(table), (Bssids{"A", "B"})) << "stale " << stale << ", missed " << missed;
        }
        table.update(std::vector{heard("A")}, {}, 200.0);
        EXPECT_EQ(kept(table), Bssids{"A"}) << "stale " << stale;
    }
}

TEST(BssSeriesTable, AStaleBssKeepsItsLastRecordAndAHeardOneIsRefreshed) {
    BssSeriesTable table({6, 100});
    ApEntry a = heard("A", -50);
    a.channel = 36;
    table.update(std::vector{a, heard("B", -70)}, std::vector<int32_t>{4, 1}, 1000.0);
    a.rssiDbm = -52;
    a.channel = 40;
    table.update(std::vector{a}, std::vector<int32_t>{0}, 1010.0);

    const BssSeries& sa = table.series().at(bssidOf("A"));
    EXPECT_EQ(sa.entry.channel, 40);
    EXPECT_EQ(sa.entry.rssiDbm, -52);
    EXPECT_EQ(sa.diagnosis, 0);
    EXPECT_EQ(sa.lastSeenUnixSeconds, 1010.0);
    const BssSeries& sb = table.series().at(bssidOf("B"));
    EXPECT_EQ(sb.entry.rssiDbm, -70);
    EXPECT_EQ(sb.diagnosis, 1);
    EXPECT_EQ(sb.lastSeenUnixSeconds, 1000.0);
}

TEST(BssSeriesTable, FullTableKeepsItsBssesAndCountsTheOthers) {
    BssSeriesTable table({1, 2});
    // Strongest first: the two strongest get the room.
    table.update(std::vector{heard("C", -40), heard("A", -50), heard("B", -60)}, {}, 1.0);
    EXPECT_EQ(kept(table), (Bssids{"A", "C"}));
    EXPECT_EQ(table.leftOut(), 1u);
    // A stronger newcomer does not push out a BSS that is kept.
    table.update(std::vector{heard("D", -30), heard("A", -50), heard("C", -70)}, {}, 2.0);
    EXPECT_EQ(kept(table), (Bssids{"A", "C"}));
    EXPECT_EQ(table.leftOut(), 2u);
    // C goes stale in this scan; its room goes to the strongest newcomer at once.
    table.update(std::vector{heard("E", -35), heard("D", -45), heard("A", -50)}, {}, 3.0);
    EXPECT_EQ(kept(table), (Bssids{"A", "E"}));
    EXPECT_EQ(table.leftOut(), 3u);
}

TEST(BssSeriesTable, NoRoomAtAllLeavesEverySightingOut) {
    BssSeriesTable table({6, 0});
    table.update(std::vector{heard("A"), heard("B")}, {}, 1.0);
    table.update(std::vector{heard("A")}, {}, 2.0);
    EXPECT_TRUE(table.series().empty());
    EXPECT_EQ(table.leftOut(), 3u);
}

TEST(BssSeriesTable, ABssidHeardTwiceInOneScanKeepsItsFirstRecord) {
    BssSeriesTable table({6, 1});
    table.update(std::vector{heard("A", -40), heard("A", -80)}, std::vector<int32_t>{8}, 1.0);
    ASSERT_EQ(kept(table), Bssids{"A"});
    EXPECT_EQ(table.series().at(bssidOf("A")).entry.rssiDbm, -40);
    EXPECT_EQ(table.series().at(bssidOf("A")).diagnosis, 8);
    EXPECT_EQ(table.leftOut(), 0u);
}

}  // namespace
}  // namespace nimbrela
