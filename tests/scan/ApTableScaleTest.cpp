// The band lists of a crowded scan (the demo scaled to 1000 radios) against a
// straightforward reading of the rules that compares every pair of entries.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/ScaledDemoScan.h"
#include "analysis/ApEntryText.h"
#include "scan/ApTable.h"
#include "scan/MonitorTargets.h"
#include "wlan/AsciiText.h"

namespace nimbrela {
namespace {

// Hidden: a passing entry of the same band and first five octets sits below
// it by at most the tolerance.
std::vector<char> referenceVisible(const ApTable& t, const ScanFilters& f) {
    // Builds the expected visibility by brute force. Each entry starts with passesFilter's answer;
    // with grouping on, entry i is hidden when any passing entry j of the same band and group key
    // has a last octet lower by 1 up to the tolerance. At tolerance 15, last octets 0x00, 0x0A,
    // 0x14 leave only 0x00, since each other sits 10 above a passing one.
    const int n = static_cast<int>(t.apList().size());
    std::vector<char> pass(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) pass[static_cast<size_t>(i)] = t.passesFilter(i);
    std::vector<char> visible(pass);
    if (!f.group) return visible;
    for (int i = 0; i < n; ++i) {
        const ApEntry& a = t.entry(i);
        for (int j = 0; j < n && visible[static_cast<size_t>(i)]; ++j) {
            const ApEntry& b = t.entry(j);
            // Positive only when a's last octet is the higher one, so an entry is never hidden by
            // itself or by an equal octet.
            const int below = a.bssid[5] - b.bssid[5];
            if (pass[static_cast<size_t>(j)] && a.band == b.band && groupKey(a.bssid) == groupKey(b.bssid) &&
                below > 0 && below <= f.groupTolerance)
                visible[static_cast<size_t>(i)] = 0;
        }
    }
    return visible;
}

// One parameter set of the suite. text is used as given or is a placeholder resolved from entry
// 10; sub and show leave every sub-band and band on unless a mode says otherwise.
struct Mode {
    const char* name;
    bool group;
    int tol;
    int target;
    std::string text;  // "@ssid", "@vendor", "@bssid": a piece of the tenth entry's field
    std::array<bool, 3> sub{true, true, true};
    std::array<bool, 3> show{true, true, true};
};

class CrowdedTable : public ::testing::TestWithParam<Mode> {
protected:
    // The 1000-entry scan is built once, in a function-local static, and every mode shares it.
    static const std::vector<ApEntry>& scan() {
        static const std::vector<ApEntry> list = scaledDemoScan(1000);
        return list;
    }
};

TEST_P(CrowdedTable, ListsTitlesAndGroupsAsEveryPairSays) {
    const Mode& m = GetParam();
    ASSERT_EQ(scan().size(), 1000u);
    const ApEntry& sample = scan()[10];
    ScanFilters f;
    f.group = m.group;
    f.groupTolerance = m.tol;
    f.target = m.target;
    // Resolves the placeholder from entry 10's fields: the first four SSID characters, the lowered
    // vendor, or five BSSID characters from position 3 padded with spaces, which only match if the
    // filter trims them.
    f.text = m.text == "@ssid"     ? sample.ssid.substr(0, 4)
             : m.text == "@vendor" ? asciiLowered(sample.vendor)
             : m.text == "@bssid"  ? " " + sample.bssid.text().substr(3, 5) + " "
                                   : m.text;
    f.sub = m.sub;
    f.show = m.show;
    ApTable t(f);
    t.replace(scan());
    t.buildAllRows();

    const std::vector<char> visible = referenceVisible(t, f);
    std::vector<int> visibleList;
    std::array<std::vector<int>, kBands> bands;
    // Expected W52, W53 and W56 counts of the visible 5 GHz entries; subBandOf gives -1 outside
    // those sub-bands, and such entries count in none.
    int w[3] = {0, 0, 0};
    for (int i = 0; i < static_cast<int>(t.apList().size()); ++i) {
        if (!visible[static_cast<size_t>(i)]) continue;
        visibleList.push_back(i);
        // An entry without a known band stays in the visible list but joins no band list.
        const int b = bandIndex(t.entry(i).band);
        if (b >= 0) bands[static_cast<size_t>(b)].push_back(i);
        if (t.entry(i).band == Band::Ghz5 && subBandOf(t.entry(i).channel) >= 0) ++w[subBandOf(t.entry(i).channel)];
    }
    // Expected combined rows: for each band whose box is on, a title row with entry -1, then its
    // visible entries with ordinals from 1. A band switched off adds no title either.
    std::vector<ListRow> rows;
    for (int b = 0; b < kBands; ++b) {
        if (!f.show[static_cast<size_t>(b)]) continue;
        rows.push_back(ListRow{true, b, -1, 0});
        int ordinal = 0;
        for (int i : bands[static_cast<size_t>(b)]) rows.push_back(ListRow{false, b, i, ++ordinal});
    }

    EXPECT_EQ(t.visibleEntries(), visibleList);
    EXPECT_EQ(t.bandIndex(), bands);
    for (int b = 0; b < kBands; ++b)
        EXPECT_EQ(t.bandCount()[static_cast<size_t>(b)], static_cast<int32_t>(bands[static_cast<size_t>(b)].size()));
    EXPECT_EQ(t.allRows(), rows);
    EXPECT_EQ(t.bandTitle(1), std::to_string(bands[1].size()) + " AP (W52:" + std::to_string(w[0]) +
                                  " W53:" + std::to_string(w[1]) + " W56:" + std::to_string(w[2]) + ")");
    // The lists are not trivially empty or full in the modes that filter or group.
    EXPECT_FALSE(visibleList.empty());
    // Modes that filter or group must hide at least one of the 1000 entries, so these checks
    // cannot pass on an untouched list.
    if (m.group || !m.text.empty()) EXPECT_LT(visibleList.size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CrowdedTable,
    ::testing::Values(
        Mode{"AllNoGrouping", false, 15, kFilterSsid, ""}, Mode{"Grouped15", true, 15, kFilterSsid, ""},
        Mode{"Grouped1", true, 1, kFilterSsid, ""}, Mode{"Grouped3", true, 3, kFilterSsid, ""},
        Mode{"Grouped32", true, 32, kFilterSsid, ""}, Mode{"SsidText", false, 15, kFilterSsid, "@ssid"},
        Mode{"SsidTextGrouped", true, 15, kFilterSsid, "@ssid"},
        Mode{"VendorTextGrouped", true, 4, kFilterVendor, "@vendor"},
        Mode{"BssidTextGrouped", true, 15, kFilterBssid, "@bssid"},
        Mode{"NoW53Grouped", true, 15, kFilterSsid, "", {true, false, true}},
        Mode{"OnlyW56Only5GHz", true, 8, kFilterSsid, "", {false, false, true}, {false, true, false}},
        Mode{"No24GHzTextGrouped", true, 15, kFilterSsid, "@ssid", {true, true, true}, {false, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrowdedMonitorSamples, FirstEntryOfEachTargetAsAWalkFindsIt) {
    std::vector<ApEntry> list = scaledDemoScan(1000);
    // A copy of entry 3 with RSSI -1 is appended. The expected sample comes from the first match,
    // so entry 3's own RSSI must win.
    list.push_back(list[3]);  // a BSSID twice: the first one counts
    list.back().rssiDbm = -1;
    std::vector<std::string> targets = {"not a bssid", "00:00:00:00:00:00"};
    for (size_t i = 0; i < list.size(); i += 7) targets.push_back(list[i].bssid.text());
    // The lowercase spelling of entry 3's BSSID must still find it, while the sample keeps the
    // target text as given.
    targets.push_back(asciiLowered(list[3].bssid.text()));
    const std::vector<MonitorTargetSample> samples = monitorSamples(targets, list);
    ASSERT_EQ(samples.size(), targets.size());
    for (size_t t = 0; t < targets.size(); ++t) {
        const auto bssid = MacAddress::parse(targets[t]);
        // Reference lookup: the first entry whose BSSID equals the parsed target. A target that
        // does not parse finds nothing.
        const auto found =
            std::find_if(list.begin(), list.end(), [&](const ApEntry& e) { return bssid && e.bssid == *bssid; });
        EXPECT_EQ(samples[t].inRange, found != list.end()) << targets[t];
        EXPECT_EQ(samples[t].bssid, targets[t]);
        if (found == list.end()) continue;
        EXPECT_EQ(samples[t].ssid, ssidText(*found));
        EXPECT_EQ(samples[t].rssi, found->rssiDbm) << targets[t];
        EXPECT_EQ(samples[t].ch, found->channel);
    }
}

}  // namespace
}  // namespace nimbrela
