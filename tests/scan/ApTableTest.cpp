/*
 * Checks ApTable on small hand-made scans: filtering by 5 GHz sub-band, text, lowest RSSI and
 * security class; grouping of BSSIDs whose last octets lie within a tolerance, and of Wi-Fi 7
 * links that share a device address; and the band lists, titles and combined rows built from what
 * is left. The table keeps reading the ScanFilters it was built with, so tests change f in place.
 * passesFilter answers from the current filters at once, and tests call countBands or buildAllRows
 * before reading the lists, counts, titles or rows.
 */
#include <gtest/gtest.h>

#include "scan/ApTable.h"
#include "support/ApFields.h"
#include "support/TypedValues.h"

namespace nimbrela {
namespace {

using testing::mac;

ApEntry ap(Band band, int ch, std::string_view bssid, std::string ssid = "net", int rssi = -50,
           std::string vendor = "") {
    ApEntry e;
    e.band = band;
    e.channel = ch;
    e.bssid = mac(bssid);
    e.ssid = std::move(ssid);
    e.rssiDbm = rssi;
    e.vendor = std::move(vendor);
    testing::setWpa2Psk(e);
    return e;
}

// BSSID texts of one band list, in the order the table keeps them. Band 0 is 2.4 GHz, 1 is 5 GHz
// and 2 is 6 GHz, as the counts below show.
std::vector<std::string> bssids(const ApTable& t, int band) {
    std::vector<std::string> r;
    for (int i : t.bandIndex()[static_cast<size_t>(band)]) r.push_back(t.entry(i).bssid.text());
    return r;
}

TEST(ApTableHelpers, SubBandsKeysAndOctets) {
    struct SubCase {
        int ch;
        int sub;
    } subs[] = {{36, 0},   {48, 0}, {52, 1}, {64, 1},  {100, 2}, {144, 2}, {149, -1},
                {165, -1}, {1, -1}, {0, -1}, {38, -1}, {68, -1}, {96, -1}, {148, -1}};
    // Only W52 (36 to 48), W53 (52 to 64) and W56 (100 to 144) give 0, 1 or 2. Channels 149 and
    // 165, 2.4 GHz channels, and 38, 68, 96 and 148 give -1, so lying between two listed channels
    // is not enough.
    for (const auto& c : subs) EXPECT_EQ(subBandOf(c.ch), c.sub) << c.ch;

    // A group shares the first five octets; the last one tells its members apart.
    EXPECT_EQ(groupKey(mac("AA:BB:CC:DD:EE:FF")), groupKey(mac("aa:bb:cc:dd:ee:00")));
    EXPECT_NE(groupKey(mac("AA:BB:CC:DD:EE:FF")), groupKey(mac("AA:BB:CC:DD:EF:FF")));
    EXPECT_NE(groupKey(mac("AA:BB:CC:DD:EE:FF")), groupKey(mac("AB:BB:CC:DD:EE:FF")));
}

TEST(ApTable, FiltersBySubBandAndText) {
    ScanFilters f;
    ApTable t(f);
    // The fourth entry is 2.4 GHz on channel 56, a number that falls in W53 on 5 GHz, to show that
    // the sub-band boxes act on 5 GHz only.
    t.replace({ap(Band::Ghz5, 56, "00:00:00:00:00:01", "w53"), ap(Band::Ghz5, 149, "00:00:00:00:00:02", "ｈｉｇｈ"),
               ap(Band::Ghz5, 36, "AA:BB:CC:DD:EE:FF", "Office", -50, "Buffalo"),
               ap(Band::Ghz2_4, 56, "00:00:00:00:00:03", "odd")});
    EXPECT_EQ(t.bandCount(), (std::array<int32_t, 3>{1, 3, 0}));

    // Each case gives the sub-band boxes, the field the text is matched against, and the text,
    // with the expected passesFilter answers for the four entries. By these rows, text is trimmed,
    // all-space text matches everything, ASCII letters match in either case, full-width letters
    // fold only to full-width ones, and target 7 matches the SSID.
    struct Case {
        std::array<bool, 3> sub;
        int target;
        std::string text;
        std::vector<bool> passes;
    } cases[] = {
        {{true, true, true}, kFilterSsid, "", {true, true, true, true}},
        // W53 off: channel 56 on 5 GHz goes, 149 stays, 2.4 GHz is never sub-band filtered
        {{true, false, true}, kFilterSsid, "", {false, true, true, true}},
        {{false, false, false}, kFilterSsid, "", {false, true, false, true}},
        {{true, true, true}, kFilterBssid, "aa:bb", {false, false, true, false}},
        {{true, true, true}, kFilterSsid, "aa:bb", {false, false, false, false}},
        {{true, true, true}, kFilterSsid, "   ", {true, true, true, true}},
        {{true, true, true}, kFilterSsid, " OFF ", {false, false, true, false}},
        {{true, true, true}, kFilterSsid, "ＯＦＦ", {false, false, false, false}},  // full-width is its own letter
        {{true, true, true}, kFilterSsid, "ＨＩＧＨ", {false, true, false, false}},
        {{true, true, true}, kFilterVendor, "buff", {false, false, true, false}},
        {{true, true, true}, 7, "office", {false, false, true, false}},
    };
    // No recount between cases: passesFilter reads f as it stands.
    for (const auto& c : cases) {
        f.sub = c.sub;
        f.target = c.target;
        f.text = c.text;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(t.passesFilter(i), c.passes[static_cast<size_t>(i)]) << c.text << " " << i;
    }
    // Reset, then turn W53 off and recount. The channel 56 entry leaves the 5 GHz list, and the
    // title counts what is left: W52:1 for channel 36 and nothing for 149, which lies in no
    // sub-band.
    f = ScanFilters{};
    f.sub[1] = false;
    t.countBands();
    EXPECT_EQ(bssids(t, 1), (std::vector<std::string>{"00:00:00:00:00:02", "AA:BB:CC:DD:EE:FF"}));
    EXPECT_EQ(t.bandTitle(1), "2 AP (W52:1 W53:0 W56:0)");
    // The 2.4 and 6 GHz titles carry no sub-band counts.
    EXPECT_EQ(t.bandTitle(0), "1 AP");
    EXPECT_EQ(t.bandTitle(2), "0 AP");
}

// Grouping: lowest member of a chain represents it; size counts the window around the entry.
TEST(ApTable, FiltersByLowestRssiAndSecurityClassAndCountsWhatTheyHide) {
    const auto withClasses = [](ApEntry e, SecurityClasses classes) {
        e.securityClasses = classes;
        return e;
    };
    using enum SecurityClass;
    ScanFilters f;
    ApTable t(f);
    t.replace({withClasses(ap(Band::Ghz2_4, 1, "00:00:00:00:00:01", "open", -45), {Open}),
               withClasses(ap(Band::Ghz2_4, 6, "00:00:00:00:00:02", "mixed", -62), {Wpa2, Wpa3}),
               withClasses(ap(Band::Ghz5, 36, "00:00:00:00:00:03", "corp", -70), {Enterprise, Wpa2}),
               withClasses(ap(Band::Ghz5, 149, "00:00:00:00:00:04", "old", -80), {Wep}),
               withClasses(ap(Band::Ghz6, 37, "00:00:00:00:00:05", "sae", -91), {Wpa3})});

    // Items are indexes, not dBm values or classes. By the expected answers, RSSI item 2 keeps -45
    // only, 3 keeps down to -70 inclusive, and 5 lets -80 through but not -91. Security item 1
    // takes Open, 2 WEP, 4 any WPA2, 5 any WPA3 and 6 Enterprise, while 3 takes none of these
    // entries; 0 in either field filters nothing.
    struct Case {
        int minRssiItem;
        int securityItem;
        std::vector<bool> passes;
    } cases[] = {
        {0, 0, {true, true, true, true, true}},
        // -60 dBm and stronger; -70 lets -70 through
        {2, 0, {true, false, false, false, false}},
        {3, 0, {true, true, true, false, false}},
        {5, 0, {true, true, true, true, false}},
        // a transition network offers WPA2 and WPA3
        {0, 5, {false, true, false, false, true}},
        {0, 4, {false, true, true, false, false}},
        {0, 6, {false, false, true, false, false}},
        {0, 1, {true, false, false, false, false}},
        {0, 2, {false, false, false, true, false}},
        {0, 3, {false, false, false, false, false}},
        // both at once
        {3, 5, {false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        f.minRssiItem = c.minRssiItem;
        f.securityItem = c.securityItem;
        t.countBands();
        // The hidden count comes from the expectations, and hiddenByFilters must match it. Every
        // entry has a known band and grouping is off, so the band counts must add up to the rest.
        int hidden = 0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(t.passesFilter(i), c.passes[static_cast<size_t>(i)])
                << "RSSI item " << c.minRssiItem << ", security item " << c.securityItem << ", entry " << i;
            hidden += c.passes[static_cast<size_t>(i)] ? 0 : 1;
        }
        EXPECT_EQ(t.hiddenByFilters(), hidden);
        EXPECT_EQ(t.bandCount()[0] + t.bandCount()[1] + t.bandCount()[2], 5 - hidden);
    }
}

TEST(ApTable, GroupingChainsToleranceAndSizes) {
    // groupSize counts the entries within the tolerance on either side, the entry included, and an
    // entry is hidden only when another lies 1 to tolerance below it. In 00, 0A, 14 at tolerance
    // 15, 0A reaches both (size 3), while 00 and 14, 20 apart, reach only 0A. Equal octets group
    // but hide nothing, and at tolerance 32 a gap of exactly 32 still hides.
    struct Case {
        const char* name;
        int tol;
        std::vector<std::string> octets;  // last octets of one 2.4 GHz prefix, in table order
        std::vector<std::string> visible;
        std::vector<int> sizes;  // groupSize of every entry
    } cases[] = {
        {"tol 1 neighbours", 1, {"10", "11"}, {"10"}, {2, 2}},
        {"tol 1 gap", 1, {"10", "12"}, {"10", "12"}, {1, 1}},
        {"chain shows only lowest", 15, {"00", "0A", "14"}, {"00"}, {2, 3, 2}},
        {"order in table does not matter", 15, {"14", "00", "0A"}, {"00"}, {2, 2, 3}},
        {"equal octets hide nothing", 15, {"20", "20"}, {"20", "20"}, {2, 2}},
        {"edge of tolerance", 32, {"00", "20", "40"}, {"00"}, {2, 3, 2}},
    };
    for (const auto& c : cases) {
        ScanFilters f;
        f.group = true;
        f.groupTolerance = c.tol;
        ApTable t(f);
        std::vector<ApEntry> list;
        for (const auto& o : c.octets) list.push_back(ap(Band::Ghz2_4, 6, "00:11:22:33:44:" + o));
        t.replace(list);
        std::vector<std::string> visible;
        // Keeps only the last octet; the text before it is 15 characters long.
        for (const auto& b : bssids(t, 0)) visible.push_back(b.substr(15));
        EXPECT_EQ(visible, c.visible) << c.name;
        for (size_t i = 0; i < c.sizes.size(); ++i)
            EXPECT_EQ(t.groupSize(static_cast<int>(i)), c.sizes[i]) << c.name << " entry " << i;
    }
}

TEST(ApTable, GroupsStayWithinBandPrefixAndFilter) {
    ScanFilters f;
    f.group = true;
    f.groupTolerance = 15;
    ApTable t(f);
    // The 5 GHz entry at 11 neither groups with nor hides the 2.4 GHz ones at 10 and 12. Only 12
    // is hidden, 2 above 10, and the fifth octet 45 keeps entry 3 apart. The 5 GHz entry at 15
    // sits 4 above 11 and is hidden.
    t.replace({ap(Band::Ghz2_4, 1, "00:11:22:33:44:10", "a"), ap(Band::Ghz5, 36, "00:11:22:33:44:11", "b"),
               ap(Band::Ghz2_4, 1, "00:11:22:33:44:12", "c"), ap(Band::Ghz2_4, 1, "00:11:22:33:45:13", "d"),
               ap(Band::Ghz5, 149, "00:11:22:33:44:15", "hidden-by-b")});
    EXPECT_EQ(bssids(t, 0), (std::vector<std::string>{"00:11:22:33:44:10", "00:11:22:33:45:13"}));
    EXPECT_EQ(bssids(t, 1), (std::vector<std::string>{"00:11:22:33:44:11"}));
    EXPECT_EQ(t.groupSize(0), 2);
    EXPECT_EQ(t.groupSize(1), 2);
    EXPECT_EQ(t.bandTitle(1), "1 AP (W52:1 W53:0 W56:0)");

    // An entry the text filter hides neither hides another nor counts in a group.
    f.text = "hidden";
    // Only entry 4 passes, so it has no passing neighbour: it is shown alone, a group of one whose
    // member list describes just itself.
    t.countBands();
    EXPECT_EQ(bssids(t, 1), (std::vector<std::string>{"00:11:22:33:44:15"}));
    EXPECT_EQ(t.groupSize(4), 1);
    const auto members = t.groupMembers(4);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].ssid, "hidden-by-b");
    EXPECT_EQ(members[0].ch, 149);
    EXPECT_EQ(members[0].sec, "WPA2-PSK(AES)");
    EXPECT_FALSE(t.isGroupHidden(4));

    // Grouping off brings every entry back at once.
    f.text.clear();
    // With grouping off and a recount, all five entries return, three at 2.4 GHz and two at 5 GHz,
    // and none is group-hidden.
    f.group = false;
    t.countBands();
    EXPECT_EQ(t.bandCount(), (std::array<int32_t, 3>{3, 2, 0}));
    EXPECT_FALSE(t.isGroupHidden(2));
}

TEST(ApTable, GroupMembersAreTheToleranceWindowInTableOrder) {
    ScanFilters f;
    f.group = true;
    f.groupTolerance = 15;
    ApTable t(f);
    t.replace({ap(Band::Ghz5, 36, "00:11:22:33:44:14", "x", -40), ap(Band::Ghz5, 36, "00:11:22:33:44:00", "y", -50),
               ap(Band::Ghz5, 36, "00:11:22:33:44:0A", "z", -60)});
    // Members are every entry within the tolerance of the asked one, itself included, in table
    // order rather than by octet or RSSI. For 0A that is 14 and 00, both 10 away; for 00, the 14
    // is 20 away and drops out. Index 9 is past the end and gives no members.
    std::vector<std::string> m;
    for (const auto& g : t.groupMembers(2)) m.push_back(g.bssid);
    EXPECT_EQ(m, (std::vector<std::string>{"00:11:22:33:44:14", "00:11:22:33:44:00", "00:11:22:33:44:0A"}));
    m.clear();
    for (const auto& g : t.groupMembers(1)) m.push_back(g.bssid);
    EXPECT_EQ(m, (std::vector<std::string>{"00:11:22:33:44:00", "00:11:22:33:44:0A"}));
    EXPECT_TRUE(t.groupMembers(9).empty());
    // 14 and 0A each have an entry 10 below them and are hidden; 00 has none below it.
    EXPECT_TRUE(t.isGroupHidden(0));
    EXPECT_FALSE(t.isGroupHidden(1));
    EXPECT_TRUE(t.isGroupHidden(2));
}

// Wi-Fi 7 links name their device's address; grouped by device, the strongest
// passing link stands for them all, across bands. Radios without an address
// keep the BSSID grouping.
TEST(ApTable, DevicesGroupTheirLinksAcrossBands) {
    const auto link = [](ApEntry e, std::string_view mld, int32_t width) {
        e.mldAddress = mac(mld);
        e.widthMhz = width;
        return e;
    };
    // Entries 0, 2 and 4 are links of one device on 5, 2.4 and 6 GHz, and 3 and 6 are links of a
    // second device. Entries 1 and 5 are plain radios whose last octets differ by 1.
    std::vector<ApEntry> list{
        link(ap(Band::Ghz5, 36, "00:09:5B:70:80:98", "seven", -55), "02:09:5B:70:80:90", 160),
        ap(Band::Ghz2_4, 1, "00:11:22:33:44:10", "plain", -58),
        link(ap(Band::Ghz2_4, 6, "00:09:5B:70:80:90", "seven", -60), "02:09:5B:70:80:90", 20),
        link(ap(Band::Ghz5, 149, "50:C7:BF:7E:00:10", "b", -62), "52:C7:BF:7E:00:10", 80),
        link(ap(Band::Ghz6, 69, "00:09:5B:70:80:9C", "seven", -65), "02:09:5B:70:80:90", 320),
        ap(Band::Ghz2_4, 1, "00:11:22:33:44:11", "plain", -70),
        link(ap(Band::Ghz6, 165, "50:C7:BF:7E:00:18", "b-six", -72), "52:C7:BF:7E:00:10", 320),
    };
    struct Case {
        const char* name;
        bool group;
        bool devices;
        std::string text;
        std::array<std::vector<int>, 3> shown;  // entries of each band list
    } cases[] = {
        {"grouping off", false, true, "", {{{1, 2, 5}, {0, 3}, {4, 6}}}},
        {"BSSID grouping only", true, false, "", {{{1, 2}, {0, 3}, {4, 6}}}},
        {"by device", true, true, "", {{{1}, {0, 3}, {}}}},
        {"a link the filter leaves alone", true, true, "b-six", {{{}, {}, {6}}}},
    };
    for (const Case& c : cases) {
        ScanFilters f;
        f.group = c.group;
        f.groupDevices = c.devices;
        f.text = c.text;
        ApTable t(f);
        t.replace(list);
        for (size_t b = 0; b < 3; ++b) EXPECT_EQ(t.bandIndex()[b], c.shown[b]) << c.name << " band " << b;
        // The lists and the per-entry answers agree.
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(list.size()); ++i)
            if (t.passesFilter(i) && !t.isGroupHidden(i)) shown.push_back(i);
        EXPECT_EQ(t.visibleEntries(), shown) << c.name;
    }

    ScanFilters f;
    f.group = true;
    f.groupDevices = true;
    ApTable t(f);
    t.replace(list);
    // linkCount gives the number of links in the entry's device: three for entry 0, two for entry
    // 6, and none for a plain radio or an index past the end.
    EXPECT_EQ(t.linkCount(0), 3);
    EXPECT_EQ(t.linkCount(1), 0);
    EXPECT_EQ(t.linkCount(6), 2);
    EXPECT_EQ(t.linkCount(99), 0);
    std::vector<std::string> links;
    // A device's members are its links in table order, each with its band, channel and width.
    for (const GroupMember& m : t.groupMembers(0))
        links.push_back(std::string(bandText(m.band)) + " " + std::to_string(m.ch) + " " + std::to_string(m.width));
    EXPECT_EQ(links, (std::vector<std::string>{"5G 36 160", "2.4G 6 20", "6G 69 320"}));
    EXPECT_EQ(t.groupSize(4), 3);
    EXPECT_EQ(t.groupSize(1), 2);  // the plain radios still group by BSSID
    // clear also drops the link counts.
    t.clear();
    EXPECT_EQ(t.linkCount(0), 0);
}

TEST(ApTable, UnknownBandIsInNoListAndCountsAreKeptInOrder) {
    ScanFilters f;
    ApTable t(f);
    t.replace({ap(Band::Unknown, 0, "00:00:00:00:00:01"), ap(Band::Unknown, 0, "00:00:00:00:00:02"),
               ap(Band::Unknown, 0, "00:00:00:00:00:03")});
    // Band::Unknown entries stay in apList but count in no band and sit under no title. The
    // combined rows are just the three band titles, yet visibleEntries still returns all three
    // entries.
    EXPECT_EQ(t.apList().size(), 3u);
    EXPECT_EQ(t.bandCount(), (std::array<int32_t, 3>{0, 0, 0}));
    t.buildAllRows();
    EXPECT_EQ(t.allRows().size(), 3u);  // three title rows only
    // Select-all takes what passes the filters and grouping, band or not.
    EXPECT_EQ(t.visibleEntries(), (std::vector<int>{0, 1, 2}));

    // Equal RSSI keeps the given order in every list.
    t.replace({ap(Band::Ghz2_4, 1, "00:00:00:00:00:0B", "b", -60), ap(Band::Ghz2_4, 1, "00:00:00:00:00:0A", "a", -60),
               ap(Band::Ghz2_4, 1, "00:00:00:00:00:0C", "c", -60)});
    // At equal RSSI the list keeps table order, 0B before 0A, instead of sorting by address.
    EXPECT_EQ(bssids(t, 0), (std::vector<std::string>{"00:00:00:00:00:0B", "00:00:00:00:00:0A", "00:00:00:00:00:0C"}));
}

TEST(ApTable, CombinedRowsFollowTheShownBands) {
    ScanFilters f;
    ApTable t(f);
    t.replace({ap(Band::Ghz5, 36, "00:00:00:00:00:01"), ap(Band::Ghz2_4, 1, "00:00:00:00:00:02"),
               ap(Band::Ghz6, 5, "00:00:00:00:00:03"), ap(Band::Ghz5, 44, "00:00:00:00:00:04"),
               ap(Band::Unknown, 0, "00:00:00:00:00:05")});
    // Titles for 2.4, 5 and 6 GHz come in that order, each followed by its entries with ordinals
    // from 1. The 5 GHz entries 0 and 3 keep table order at equal RSSI, and unknown-band entry 4
    // gets no row, so the rows never exceed the entries plus three titles.
    t.buildAllRows();
    const std::vector<ListRow> all = {
        {true, 0, -1, 0}, {false, 0, 1, 1}, {true, 1, -1, 0}, {false, 1, 0, 1},
        {false, 1, 3, 2}, {true, 2, -1, 0}, {false, 2, 2, 1},
    };
    EXPECT_EQ(t.allRows(), all);
    EXPECT_LE(t.allRows().size(), t.apList().size() + 3);

    // With only the 5 GHz box on, only its title and its rows remain.
    f.show = {false, true, false};
    t.buildAllRows();
    const std::vector<ListRow> only5 = {{true, 1, -1, 0}, {false, 1, 0, 1}, {false, 1, 3, 2}};
    EXPECT_EQ(t.allRows(), only5);
    // Counting ignores the band boxes.
    t.countBands();
    EXPECT_EQ(t.bandCount(), (std::array<int32_t, 3>{1, 2, 1}));
}

TEST(ApTable, ClearEmptiesEverything) {
    ScanFilters f;
    ApTable t(f);
    t.replace({ap(Band::Ghz5, 36, "00:00:00:00:00:01"), ap(Band::Ghz2_4, 1, "00:00:00:00:00:02")});
    t.buildAllRows();
    // After clear every view is empty, and an out-of-range or negative index answers false or a
    // default ApEntry. A recount still gives the 5 GHz title its sub-band counts, all zero.
    t.clear();
    EXPECT_TRUE(t.apList().empty());
    EXPECT_EQ(t.bandCount(), (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_TRUE(t.bandIndex()[1].empty());
    EXPECT_TRUE(t.allRows().empty());
    EXPECT_FALSE(t.passesFilter(0));
    EXPECT_FALSE(t.holds(0));
    EXPECT_EQ(t.entry(-1), ApEntry{});
    EXPECT_EQ(t.entry(0), ApEntry{});
    t.countBands();
    EXPECT_EQ(t.bandCount(), (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(t.bandTitle(1), "0 AP (W52:0 W53:0 W56:0)");
}

}  // namespace
}  // namespace nimbrela
