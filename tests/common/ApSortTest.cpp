/*
 * Tests sortApEntries, compareBy and the list of sort keys on a small scan. Entries are sorted in
 * place by a named key, and entries that tie keep their earlier order, which is strongest first.
 * Reversing turns the key order around but not the order of ties. An entry without an RSSI reading
 * stays last in both directions, while an entry without an age counts as older than any and so
 * moves to the front when reversed. An unknown key leaves the order unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/ApEntryText.h"
#include "common/ApSort.h"
#include "support/ApFields.h"
#include "support/ScanEntries.h"

namespace nimbrela {
namespace {

using testing::ssidsOf;

// Wraps the shared scanEntry builder, taking SSID, RSSI, channel and BSSID in that order.
ApEntry ap(std::string ssid, int32_t rssi, int32_t ch, std::string bssid) {
    return testing::scanEntry(std::move(ssid), rssi, ch, bssid);
}

// The scan as sortByRssi leaves it: strongest first.
std::vector<ApEntry> scan() {
    // Two entries share the SSID "b" and two share channel 36, so both keys have ties to check.
    return {
        ap("b", -40, 36, "00:00:00:00:00:03"), ap("a", -50, 1, "00:00:00:00:00:01"),
        ap("b", -60, 11, "00:00:00:00:00:02"), ap("会議室", -70, 6, "00:00:00:00:00:04"),
        ap("A", -80, 36, "00:00:00:00:00:05"),
    };
}

// Traced for ch: a (1), 会議室 (6), b (11), then the two channel 36 entries in scan order, b at -40
// before A at -80. Reversed, the 36s lead but keep that order: b, A, b, 会議室, a.
TEST(ApSort, OrdersByTheKeyAndKeepsTheRssiOrderOfTies) {
    struct Case {
        const char* key;
        bool reverse;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        // texts in code-point order: upper case before lower, kanji after both
        {"ssid", false, {"A", "a", "b", "b", "会議室"}},
        // reversed, the tied "b"s stay strongest first
        {"ssid", true, {"会議室", "b", "b", "a", "A"}},
        {"ch", false, {"a", "会議室", "b", "b", "A"}},
        {"ch", true, {"b", "A", "b", "会議室", "a"}},
        {"rssi", false, {"b", "a", "b", "会議室", "A"}},
        {"rssi", true, {"A", "会議室", "b", "a", "b"}},
        {"bssid", false, {"a", "b", "b", "会議室", "A"}},
    };
    for (const Case& c : cases) {
        std::vector<ApEntry> entries = scan();
        sortApEntries(entries, c.key, c.reverse);
        EXPECT_EQ(ssidsOf(entries), c.order) << c.key << (c.reverse ? " reversed" : "");
    }
    std::vector<ApEntry> tied = scan();
    sortApEntries(tied, "ch", false);
    EXPECT_EQ(tied[3].rssiDbm, -40) << "ch 36 at -40 dBm comes before ch 36 at -80 dBm";
}

// An entry heard without a reading sorts after every measured one, in either direction.
TEST(ApSort, EntriesWithoutAReadingComeLast) {
    std::vector<ApEntry> base = scan();
    // The silent entry is put second, so that landing last is the sort's doing and not its
    // starting place.
    ApEntry silent = ap("none", 0, 1, "00:00:00:00:00:09");
    silent.rssiDbm.reset();
    base.insert(base.begin() + 1, silent);
    for (bool reverse : {false, true}) {
        std::vector<ApEntry> entries = base;
        sortApEntries(entries, "rssi", reverse);
        EXPECT_EQ(entries.back().ssid, "none") << reverse;
    }
    // compareBy gives a positive value when the first entry sorts after the second.
    EXPECT_GT(compareBy("rssi", silent, base[0]), 0);
}

// Compared as text, "10:00:00" would come before "9:23:59". The expected order therefore shows
// that the duration is compared, not its text.
TEST(ApSort, UptimeOrdersByTheTimeNotByItsText) {
    std::vector<ApEntry> entries(4);
    const TsfDuration uptimes[] = {testing::uptime(10, 0, 0), testing::uptime(9, 23, 59), testing::uptime(0, 0, 5),
                                   testing::uptime(123, 1, 0)};
    for (size_t i = 0; i < entries.size(); ++i) entries[i].uptime = uptimes[i];
    sortApEntries(entries, "uptime", false);
    std::vector<std::string> order;
    for (const ApEntry& e : entries) order.push_back(uptimeText(e));
    EXPECT_EQ(order, (std::vector<std::string>{"0:00:05", "9:23:59", "10:00:00", "123:01:00"}));
}

// Ascending gives b at 0 ms, b at 4000, 会議室 at 12000, then a and A with no age, in their earlier
// order. entries[0] at -60 dBm confirms the 0 ms b came first.
TEST(ApSort, AgeOrdersFreshestFirstAndUnknownAgesLast) {
    std::vector<ApEntry> entries = scan();
    entries[0].lastSeen = std::chrono::milliseconds(4000);
    entries[2].lastSeen = std::chrono::milliseconds(0);
    entries[3].lastSeen = std::chrono::milliseconds(12000);
    sortApEntries(entries, "lastSeenMs", false);
    EXPECT_EQ(ssidsOf(entries), (std::vector<std::string>{"b", "b", "会議室", "a", "A"}));
    EXPECT_EQ(entries[0].rssiDbm, -60);
    // Reversed, a and A without an age lead, followed by 12000, 4000 and 0 ms.
    sortApEntries(entries, "lastSeenMs", true);
    EXPECT_EQ(ssidsOf(entries), (std::vector<std::string>{"a", "A", "会議室", "b", "b"}));
}

// apSortKeys lists "ssid" first. isApSortKey matches a key exactly: no change of letter case, no
// trimming of spaces.
TEST(ApSort, EveryJsonKeyIsASortKeyAndNothingElse) {
    const std::vector<std::string_view>& keys = apSortKeys();
    EXPECT_EQ(keys.front(), "ssid");
    for (std::string_view key : {"rssi", "staCount", "connected", "meshId"}) EXPECT_TRUE(isApSortKey(key)) << key;
    for (std::string_view key : {"", "RSSI", "Ssid", "rssi ", "signal"}) EXPECT_FALSE(isApSortKey(key)) << key;

    std::vector<ApEntry> entries = scan();
    sortApEntries(entries, "signal", false);
    EXPECT_EQ(ssidsOf(entries), ssidsOf(scan())) << "an unknown key leaves the order alone";
}

}  // namespace
}  // namespace nimbrela
