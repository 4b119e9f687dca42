/*
 * Tests MonitorTargets, the ordered list of BSSIDs to follow kept in a settings store, and the two
 * feeds built from a scan, monitorSamples and bandAps. MemorySettings plays the store: keys ignore
 * case, values read back cut to 255 bytes, and writes are counted. This lets the tests see when
 * the list is saved and how a long list spills from "List" into further values such as "List1".
 * selectAll is checked against an ApTable whose filters and grouping decide which entries count as
 * visible.
 */
#include <gtest/gtest.h>

#include "scan/ApTable.h"
#include "scan/MemorySettings.h"
#include "scan/MonitorTargets.h"
#include "support/TypedValues.h"

namespace nimbrela {
namespace {

using Strings = std::vector<std::string>;

using testing::mac;

// Sets only the fields these tests read; the rest keep their defaults.
ApEntry ap(Band band, int ch, std::string_view bssid, std::string ssid = "net", int rssi = -50, int width = 20) {
    ApEntry e;
    e.band = band;
    e.channel = ch;
    e.bssid = mac(bssid);
    e.ssid = std::move(ssid);
    e.rssiDbm = rssi;
    e.widthMhz = width;
    return e;
}

// Gives a distinct BSSID for i up to 65535, the last two bytes being i/256 and i%256 in hex: 300
// gives "00:11:22:33:01:2C". 17 characters plus the terminator fill b.
std::string bssidNo(int i) {
    char b[18];
    std::snprintf(b, sizeof b, "00:11:22:33:%02X:%02X", i / 256, i % 256);
    return b;
}

// Loading splits at commas, trims spaces and tabs, drops empty parts and keeps each part's text
// and case as stored; it checks neither format nor duplicates.
TEST(MonitorTargets, LoadSplitsTrimsAndKeepsTextAsStored) {
    struct Case {
        const char* stored;
        Strings loaded;
    } cases[] = {
        {"", {}},           {" aa:bb:cc:dd:ee:ff , ,11:22:33:44:55:66", {"aa:bb:cc:dd:ee:ff", "11:22:33:44:55:66"}},
        {",,,", {}},        {"A,a,A", {"A", "a", "A"}},  // no duplicate check on load
        {"junk", {"junk"}}, {"\t00:11:22:33:44:55\t", {"00:11:22:33:44:55"}},
    };
    for (const auto& c : cases) {
        MemorySettings store;
        store.set("Monitor", "List", c.stored);
        MonitorTargets m(store);
        m.loadMonitorList();
        EXPECT_EQ(m.bssids(), c.loaded) << "'" << c.stored << "'";
        EXPECT_EQ(m.bssids().size(), c.loaded.size());
    }
    // Lower-case section and key are still found because the store ignores case. isMonitored and
    // addMonitor compare BSSIDs without case, while the list keeps the stored case.
    MemorySettings store;
    store.set("monitor", "list", " aa:bb:cc:dd:ee:ff , ,11:22:33:44:55:66");
    MonitorTargets m(store);
    m.loadMonitorList();
    EXPECT_TRUE(m.isMonitored("AA:BB:CC:DD:EE:FF"));
    EXPECT_FALSE(m.addMonitor("AA:BB:CC:DD:EE:FF"));
    EXPECT_EQ(m.bssids()[0], "aa:bb:cc:dd:ee:ff");
}

// Toggling adds an absent BSSID at the end and removes a present one regardless of case: "0b"
// removes "0B". Adding and toggling write nothing to the store.
TEST(MonitorTargets, ToggleAddAndRemoveKeepOrderAndIgnoreCase) {
    MemorySettings store;
    MonitorTargets m(store);
    m.toggleMonitor("00:00:00:00:00:0A");
    m.toggleMonitor("00:00:00:00:00:0B");
    m.toggleMonitor("00:00:00:00:00:0C");
    m.toggleMonitor("00:00:00:00:00:0b");
    EXPECT_EQ(m.bssids(), (Strings{"00:00:00:00:00:0A", "00:00:00:00:00:0C"}));
    EXPECT_TRUE(m.addMonitor("00:00:00:00:00:0B"));
    EXPECT_EQ(m.bssids().back(), "00:00:00:00:00:0B");
    EXPECT_EQ(store.writes, 0);  // the window saves after a click

    // Removing an absent BSSID returns false and writes nothing; a successful removal and
    // clearAllMonitor each save the list at once.
    EXPECT_FALSE(m.removeMonitor("FF:FF:FF:FF:FF:FF"));
    EXPECT_EQ(store.writes, 0);
    EXPECT_TRUE(m.removeMonitor("00:00:00:00:00:0a"));
    EXPECT_EQ(store.stored("Monitor", "List"), "00:00:00:00:00:0C,00:00:00:00:00:0B");
    m.clearAllMonitor();
    EXPECT_EQ(m.bssids().size(), 0u);
    EXPECT_EQ(store.stored("Monitor", "List"), "");
}

TEST(MonitorTargets, SaveRoundTripsListsOfAnyLength) {
    // 14 BSSIDs fit in "List" alone; 15 and 40 spill into further values, and every count loads
    // back the same list.
    for (int count : {0, 1, 14, 15, 40}) {
        MemorySettings store;
        MonitorTargets m(store);
        for (int i = 0; i < count; ++i) m.addMonitor(bssidNo(i));
        m.saveMonitorList();
        if (count <= 14) EXPECT_EQ(store.stored("Monitor", "List1"), "<none>") << count;
        MonitorTargets back(store);
        back.loadMonitorList();
        EXPECT_EQ(back.bssids(), m.bssids()) << count;
    }
    // A shorter list saved over a longer one ends at its own end.
    MemorySettings store;
    MonitorTargets m(store);
    for (int i = 0; i < 40; ++i) m.addMonitor(bssidNo(i));
    m.saveMonitorList();
    m.clearAllMonitor();
    m.addMonitor("00:00:00:00:00:01");
    m.saveMonitorList();
    EXPECT_EQ(store.stored("Monitor", "List"), "00:00:00:00:00:01");
    EXPECT_EQ(store.stored("Monitor", "List1"), "");
    MonitorTargets back(store);
    back.loadMonitorList();
    EXPECT_EQ(back.bssids(), Strings{"00:00:00:00:00:01"});
}

// 14 BSSIDs of 17 characters plus 13 commas make 238 + 13 = 251 bytes, under the 255 a read keeps;
// 15 would need 269.
TEST(MonitorTargets, FourteenTargetsFitTheFirstValue) {
    MemorySettings store;
    MonitorTargets m(store);
    for (int i = 0; i < 14; ++i) m.addMonitor(bssidNo(i));
    m.saveMonitorList();
    EXPECT_EQ(store.stored("Monitor", "List").size(), 251u);
}

// The band boxes are all off, yet entries still count, so they play no part in selectAll. Of the
// two grouped 2.4 GHz entries only ":44:10" is added, and channel 56 is excluded by the sub filter
// set before countBands. The already-followed ":55:01" is not added again, and "99:..." stays
// though it is not in the scan. The three new BSSIDs go at the end in table order, and the list is
// saved.
TEST(MonitorTargets, SelectAllAddsVisibleEntriesOnly) {
    ScanFilters f;
    f.group = true;
    f.groupTolerance = 15;
    f.show = {false, false, false};  // band boxes play no part
    ApTable t(f);
    t.replace({ap(Band::Ghz2_4, 1, "00:11:22:33:44:10"), ap(Band::Ghz2_4, 1, "00:11:22:33:44:12"),  // grouped
               ap(Band::Ghz5, 36, "00:11:22:33:55:01"), ap(Band::Ghz6, 5, "00:11:22:33:66:01"),
               ap(Band::Unknown, 0, "00:11:22:33:77:01"), ap(Band::Ghz5, 56, "00:11:22:33:55:40")});
    f.sub[1] = false;  // channel 56 filtered out
    t.countBands();
    MemorySettings store;
    MonitorTargets m(store);
    m.addMonitor("00:11:22:33:55:01");
    m.addMonitor("99:99:99:99:99:99");
    const int added = m.selectAll(t);
    // The entry of band "?" passes the filters and is taken too; it shows in no list.
    EXPECT_EQ(added, 3);
    EXPECT_EQ(m.bssids(), (Strings{"00:11:22:33:55:01", "99:99:99:99:99:99", "00:11:22:33:44:10", "00:11:22:33:66:01",
                                   "00:11:22:33:77:01"}));
    EXPECT_EQ(selectAllStatus(added, m.bssids().size()), "全選択: 3件を追加 (計5件)");
    EXPECT_EQ(store.stored("Monitor", "List"),
              "00:11:22:33:55:01,99:99:99:99:99:99,00:11:22:33:44:10,00:11:22:33:66:01,00:11:22:33:77:01");
    EXPECT_EQ(m.selectAll(t), 0);
}

// Twenty visible entries are all added and all found in the samples; nothing caps the count at
// sixteen.
TEST(MonitorTargets, SelectAllCountsBeyondSixteen) {
    ScanFilters f;
    ApTable t(f);
    std::vector<ApEntry> list;
    for (int i = 0; i < 20; ++i) list.push_back(ap(Band::Ghz2_4, 6, bssidNo(i)));
    t.replace(list);
    MemorySettings store;
    MonitorTargets m(store);
    const int added = m.selectAll(t);
    EXPECT_EQ(selectAllStatus(added, m.bssids().size()), "全選択: 20件を追加 (計20件)");
    EXPECT_EQ(monitorSamples(m.bssids(), t.apList()).size(), 20u);
}

// One sample per target, in target order. Matching ignores case and takes the first entry in scan
// order ("first" at -40, not "second"), while the sample keeps the target's stored text. A target
// not in the scan gives inRange false, an empty SSID, channel 0, no RSSI, width 0 and band
// Unknown.
TEST(MonitorFeed, SamplesFollowTargetOrderAndFirstMatch) {
    std::vector<ApEntry> aps = {ap(Band::Ghz5, 36, "AA:BB:CC:DD:EE:FF", "first", -40, 80),
                                ap(Band::Ghz2_4, 6, "AA:BB:CC:DD:EE:FF", "second", -70, 20),
                                ap(Band::Ghz6, 5, "11:22:33:44:55:66", "six", -60, 160)};
    aps[2].channelSpan = ChannelSpan{5, 0, 15, 0};
    const auto s = monitorSamples({"11:22:33:44:55:66", "aa:bb:cc:dd:ee:ff", "00:00:00:00:00:00"}, aps);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].bssid, "11:22:33:44:55:66");
    EXPECT_EQ(s[0].ssid, "six");
    EXPECT_EQ(s[0].width, 160);
    EXPECT_EQ(s[0].band, Band::Ghz6);
    EXPECT_EQ(s[0].span, (ChannelSpan{5, 0, 15, 0}));  // the monitor's chart draws it around its centre
    EXPECT_TRUE(s[0].inRange);
    EXPECT_EQ(s[1].bssid, "aa:bb:cc:dd:ee:ff");  // the target as stored
    EXPECT_EQ(s[1].ssid, "first");
    EXPECT_EQ(s[1].ch, 36);
    EXPECT_EQ(s[1].rssi, -40);
    EXPECT_FALSE(s[2].inRange);
    EXPECT_EQ(s[2].ssid, "");
    EXPECT_EQ(s[2].ch, 0);
    EXPECT_EQ(s[2].rssi, std::nullopt);
    EXPECT_EQ(s[2].width, 0);
    EXPECT_EQ(s[2].band, Band::Unknown);

    // A cleared or failed table finds no target.
    EXPECT_FALSE(monitorSamples({"11:22:33:44:55:66"}, {})[0].inRange);
    EXPECT_TRUE(monitorSamples({}, aps).empty());
}

TEST(MonitorFeed, BandApsAreTheChosenEntriesInTheirOrder) {
    std::vector<ApEntry> aps = {
        ap(Band::Ghz5, 36, "00:00:00:00:00:0A", "a", -40, 80), ap(Band::Ghz2_4, 6, "00:00:00:00:00:0B", "b", -70, 20),
        ap(Band::Ghz6, 5, "00:00:00:00:00:0C", "c", -60, 160), ap(Band::Unknown, 0, "00:00:00:00:00:0D", "d", -90, 0)};
    aps[0].channelSpan = ChannelSpan{36, 1, 42, 0};
    // bandAps copies the entries at the given indexes, in the order given, and skips any index
    // outside the list.
    const auto b = bandAps(aps, {0, 1, 2, 3, 4, -1});  // 4 and -1 are outside the list
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].band, Band::Ghz5);
    EXPECT_EQ(b[0].width, 80);
    EXPECT_EQ(b[0].ssid, "a");
    EXPECT_EQ(b[0].span, (ChannelSpan{36, 1, 42, 0}));  // the channel view draws it over 36~48
    EXPECT_EQ(b[1].span, ChannelSpan{});                // no elements: around its channel
    EXPECT_EQ(b[1].band, Band::Ghz2_4);
    EXPECT_EQ(b[2].band, Band::Ghz6);
    EXPECT_EQ(b[2].ch, 5);
    EXPECT_EQ(b[3].band, Band::Unknown);  // the chart counts it with 5 GHz
    EXPECT_EQ(b[3].bssid, "00:00:00:00:00:0D");
    EXPECT_EQ(b[3].rssi, -90);
    EXPECT_TRUE(bandAps({}, {0}).empty());
    const auto picked = bandAps(aps, {2, 0});
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].ssid, "c");
    EXPECT_EQ(picked[1].ssid, "a");
}

}  // namespace
}  // namespace nimbrela
