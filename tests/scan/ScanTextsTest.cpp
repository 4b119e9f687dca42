/*
 * Tests the scan window's status and list texts. statusScanOk formats the AP count, the per-band
 * counts, an optional hidden count and the time. intervalMs maps interval items to milliseconds.
 * preferredAdapterItem picks the last adapter item starting with a description, and otherwise item
 * 0.
 */
#include <gtest/gtest.h>

#include "scan/ScanTexts.h"
#include "support/WallTimeAt.h"

namespace nimbrela {
namespace {

TEST(ScanTexts, StatusLines) {
    const WallTime t = wallTimeAt(2026, 3, 7, 14, 3, 27);
    EXPECT_EQ(statusScanOk(3, 0, 0, 0, t), "AP: 3 (2.4G:0 5G:0 6G:0)  14:03:27");
    EXPECT_EQ(statusScanOk(42, 10, 25, 7, t), "AP: 42 (2.4G:10 5G:25 6G:7)  14:03:27");
    // APs the filters hide are counted; none hidden says nothing.
    EXPECT_EQ(statusScanOk(42, 8, 20, 4, t, 10), "AP: 42 (2.4G:8 5G:20 6G:4) 非表示:10  14:03:27");
    EXPECT_EQ(statusScanOk(42, 10, 25, 7, t, 0), "AP: 42 (2.4G:10 5G:25 6G:7)  14:03:27");
    EXPECT_EQ(statusScanFailed(t), "取得できません (無線I/F未検出?) 14:03:27");
    EXPECT_EQ(statusListCleared(t), "一覧クリア  14:03:27");
    EXPECT_EQ(statusAdapterSwitched("wlan0 (iwlwifi)"), "アダプタを切り替えました: wlan0 (iwlwifi)");
}

TEST(ScanTexts, ChoicesAndPeriods) {
    const int expected[] = {250, 500, 1000, 2000, 5000, 10000};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(intervalMs(i), expected[i]);
    // Items outside the six, such as -1 and 6, give the longest period.
    EXPECT_EQ(intervalMs(-1), 10000);
    EXPECT_EQ(intervalMs(6), 10000);
    EXPECT_EQ(groupToleranceItem(1), "±1");
    EXPECT_EQ(groupToleranceItem(32), "±32");
}

TEST(ScanTexts, PreferredAdapterIsTheLastItemStartingWithTheDescription) {
    const std::vector<std::string> items = {"wlan0 - Intel AX200", "wlan1 - Realtek", "wlan0 - Intel AX200 (2)"};
    // Items 0 and 2 both start with the text; the later one wins.
    EXPECT_EQ(preferredAdapterItem(items, "wlan0 - Intel"), 2);
    EXPECT_EQ(preferredAdapterItem(items, "wlan1"), 1);
    EXPECT_EQ(preferredAdapterItem(items, "WLAN1"), 0);  // case-sensitive
    // An empty description gives 0, although every item starts with it.
    EXPECT_EQ(preferredAdapterItem(items, ""), 0);
    EXPECT_EQ(preferredAdapterItem(items, "none"), 0);
    EXPECT_EQ(preferredAdapterItem({}, "x"), 0);
}

}  // namespace
}  // namespace nimbrela
