// The order of the scan window's list: clicks on column titles, the order by
// each kind of column, ties and rows that keep their place across refreshes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan/ListSort.h"
#include "support/ScanEntries.h"

namespace nimbrela {
namespace {

using testing::ssidsOf;

ApEntry ap(std::string ssid, int32_t rssi, int32_t ch, std::string bssid, int32_t width = 20) {
    ApEntry e = testing::scanEntry(std::move(ssid), rssi, ch, bssid, width);
    e.phy = "11ax";
    return e;
}

// Strongest first, as the decoder's sort leaves a scan.
std::vector<ApEntry> scan() {
    return {ap("c", -40, 36, "00:00:00:00:00:01", 80), ap("a", -50, 1, "00:00:00:00:00:02"),
            ap("b", -60, 36, "00:00:00:00:00:03", 40), ap("d", -70, 6, "00:00:00:00:00:04")};
}

TEST(ListSort, ClicksOnTitlesChooseTheColumnAndTurnItRound) {
    struct Case {
        ListSortChoice before;
        int clicked;
        ListSortChoice after;
    };
    const Case cases[] = {
        // another column starts ascending; RSSI starts strongest first
        {kDefaultListSort, kColSsid, {kColSsid, false}},
        {{kColSsid, false}, kColSsid, {kColSsid, true}},
        {{kColSsid, true}, kColSsid, {kColSsid, false}},
        {{kColSsid, true}, kColRssi, {kColRssi, true}},
        {kDefaultListSort, kColRssi, {kColRssi, false}},
        {{kColChannel, true}, kColEstimatedSpeed, {kColEstimatedSpeed, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clickedColumn(c.before, c.clicked), c.after) << c.before.column << " then " << c.clicked;
    }
    EXPECT_EQ(directionMark(true), "▼");
    EXPECT_EQ(directionMark(false), "▲");
}

TEST(ListSort, OrdersByEveryKindOfColumnAndTiesKeepRssiOrder) {
    struct Case {
        ListSortChoice choice;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {kDefaultListSort, {"c", "a", "b", "d"}},
        {{kColRssi, false}, {"d", "b", "a", "c"}},
        {{kColSsid, false}, {"a", "b", "c", "d"}},
        {{kColSsid, true}, {"d", "c", "b", "a"}},
        // ch 36 twice: the stronger "c" first in both directions
        {{kColChannel, false}, {"a", "d", "c", "b"}},
        {{kColChannel, true}, {"c", "b", "d", "a"}},
        {{kColWidth, true}, {"c", "b", "a", "d"}},
        // the bar shows the quality: all 0 here, so RSSI order stays
        {{kColSignalBar, true}, {"c", "a", "b", "d"}},
    };
    for (const Case& c : cases) {
        std::vector<ApEntry> entries = scan();
        ListOrder order;
        order.arrange(entries, c.choice);
        EXPECT_EQ(ssidsOf(entries), c.order) << c.choice.column << (c.choice.descending ? " descending" : " ascending");
    }
}

TEST(ListSort, ComputedColumnsOrderByTheirNumbers) {
    const ScanFilters filters;
    std::vector<ApEntry> entries = scan();
    const std::vector<int64_t> speeds = computedKeys(kColEstimatedSpeed, entries, filters, 2);
    ASSERT_EQ(speeds.size(), entries.size());
    ListOrder order;
    order.arrange(entries, {kColEstimatedSpeed, true}, speeds);
    // 80 MHz at -40 dBm is the fastest, 20 MHz at -70 dBm the slowest
    EXPECT_EQ(entries.front().ssid, "c");
    EXPECT_EQ(entries.back().ssid, "d");
    EXPECT_TRUE(computedKeys(kColSsid, entries, filters, 2).empty());
    EXPECT_EQ(computedKeys(kColLinks, entries, filters, 2), std::vector<int64_t>(entries.size(), 0))
        << "no Wi-Fi 7 device";

    // Grouping off: no group sizes, every entry ties and RSSI order stays.
    std::vector<ApEntry> grouped = scan();
    const std::vector<int64_t> sizes = computedKeys(kColGroupSize, grouped, filters, 2);
    ListOrder groupOrder;
    groupOrder.arrange(grouped, {kColGroupSize, true}, sizes);
    EXPECT_EQ(ssidsOf(grouped), ssidsOf(scan()));
}

TEST(ListSort, RowsWithAnUnchangedKeyKeepTheirPlaceAcrossRefreshes) {
    ListOrder order;
    std::vector<ApEntry> first = scan();
    order.arrange(first, {kColChannel, false});
    ASSERT_EQ(ssidsOf(first), (std::vector<std::string>{"a", "d", "c", "b"}));

    // "b" is now stronger than "c" on the same channel: they keep their places,
    // and a new AP on that channel joins after them.
    std::vector<ApEntry> second = {ap("b", -35, 36, "00:00:00:00:00:03"), ap("e", -38, 36, "00:00:00:00:00:05"),
                                   ap("c", -45, 36, "00:00:00:00:00:01"), ap("a", -50, 1, "00:00:00:00:00:02"),
                                   ap("d", -70, 6, "00:00:00:00:00:04")};
    order.arrange(second, {kColChannel, false});
    EXPECT_EQ(ssidsOf(second), (std::vector<std::string>{"a", "d", "c", "b", "e"}));

    // A row whose key changed moves: "b" goes to channel 1, after "a" that was there first.
    std::vector<ApEntry> third = second;
    ASSERT_EQ(third[3].ssid, "b");
    third[3].channel = 1;
    order.arrange(third, {kColChannel, false});
    EXPECT_EQ(ssidsOf(third), (std::vector<std::string>{"a", "b", "d", "c", "e"}));

    // A new choice starts from RSSI order again.
    std::vector<ApEntry> fourth = {ap("b", -35, 36, "00:00:00:00:00:03"), ap("c", -45, 36, "00:00:00:00:00:01")};
    order.arrange(fourth, {kColChannel, true});
    EXPECT_EQ(ssidsOf(fourth), (std::vector<std::string>{"b", "c"}));

    // The list's own order keeps equal RSSI in scan order, whatever came before.
    std::vector<ApEntry> tied = {ap("y", -50, 1, "00:00:00:00:00:09"), ap("x", -50, 1, "00:00:00:00:00:08")};
    order.arrange(tied, kDefaultListSort);
    std::swap(tied[0], tied[1]);
    order.arrange(tied, kDefaultListSort);
    EXPECT_EQ(ssidsOf(tied), (std::vector<std::string>{"x", "y"}));
}

}  // namespace
}  // namespace nimbrela
