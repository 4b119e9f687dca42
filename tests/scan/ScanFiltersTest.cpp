/*
 * Tests ScanFilterState, which holds the scan window's filter values. Each change is written to
 * the settings store under its Filter or Settings key. Each change also returns the TableUpdate
 * the window must perform: Rebuild for filters, Redraw for the streams choice, and Panels for the
 * band boxes. While the loading flag is set, changes still reach filters() but are neither stored
 * nor reported, except group tolerance and streams. applyStartup applies loaded
 * ScanWindowSettings, writes back only those two values and clears loading.
 */
#include <gtest/gtest.h>

#include "scan/MemorySettings.h"
#include "scan/ScanFilters.h"

namespace nimbrela {
namespace {

TEST(ScanFilterState, EachChangeWritesItsKeyAndAsksForItsUpdate) {
    MemorySettings store;
    ScanFilterState st(store);
    // Sub-band index 1 is stored as W53 and index 2 as W56, each as 0 or 1.
    EXPECT_EQ(st.setSubBandShown(1, false), TableUpdate::Rebuild);
    EXPECT_EQ(store.stored("Filter", "W53"), "0");
    EXPECT_EQ(st.setSubBandShown(2, true), TableUpdate::Rebuild);
    EXPECT_EQ(store.stored("Filter", "W56"), "1");
    EXPECT_EQ(st.setFilterTarget(2), TableUpdate::Rebuild);
    EXPECT_EQ(store.stored("Filter", "Target"), "2");
    // The text is stored as given, spaces included.
    EXPECT_EQ(st.setFilterText("  ab "), TableUpdate::Rebuild);
    EXPECT_EQ(store.stored("Filter", "Text"), "  ab ");
    EXPECT_EQ(st.setGrouping(true), TableUpdate::Rebuild);
    EXPECT_EQ(store.stored("Filter", "Group"), "1");
    EXPECT_EQ(st.setGroupTolerance(4), TableUpdate::Rebuild);
    EXPECT_EQ(store.stored("Filter", "GroupTol"), "4");
    EXPECT_EQ(st.setGroupDevices(true), TableUpdate::Rebuild);
    EXPECT_EQ(store.stored("Filter", "GroupDevice"), "1");
    // The streams choice changes only how rows are drawn, so it asks for Redraw; its key lives
    // under Settings, not Filter.
    EXPECT_EQ(st.setEstimatedNssIndex(3), TableUpdate::Redraw);
    EXPECT_EQ(store.stored("Settings", "EstNss"), "3");
    EXPECT_EQ(st.setMinRssiItem(3), TableUpdate::Rebuild);
    EXPECT_EQ(store.stored("Filter", "MinRssi"), "3");
    EXPECT_EQ(st.setSecurityItem(6), TableUpdate::Rebuild);
    EXPECT_EQ(store.stored("Filter", "Security"), "6");

    const ScanFilters& f = st.filters();
    // sub[0] keeps its default true; only the two entries set above changed.
    EXPECT_EQ(f.sub, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(f.target, 2);
    EXPECT_EQ(f.text, "  ab ");
    EXPECT_TRUE(f.group);
    EXPECT_EQ(f.groupTolerance, 4);
    EXPECT_TRUE(f.groupDevices);
    EXPECT_EQ(f.estimatedNssIndex, 3);
    // Both lists store item positions; item 3 maps to -70 dBm and item 6 to Enterprise.
    EXPECT_EQ(minRssiOfItem(f.minRssiItem), -70);
    EXPECT_EQ(securityOfItem(f.securityItem), SecurityClass::Enterprise);
}

TEST(ScanFilterState, ItemsOfTheRssiAndSecurityListsStandForTheirValues) {
    // Item 0 means no limit. The item past the last value and negative items also give nullopt, so
    // a stored index outside the list filters nothing.
    const std::optional<int32_t> rssi[] = {std::nullopt, -50, -60, -70, -80, -90, std::nullopt};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(minRssiOfItem(i), rssi[i]) << i;
    EXPECT_EQ(minRssiOfItem(-1), std::nullopt);
    using enum SecurityClass;
    // Security items work the same way: 0 and the item after the last class give nullopt.
    const std::optional<SecurityClass> classes[] = {std::nullopt, Open, Wep, Wpa, Wpa2, Wpa3, Enterprise, std::nullopt};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(securityOfItem(i), classes[i]) << i;
}

TEST(ScanFilterState, LoadingFlagSilencesAllButToleranceAndStreams) {
    MemorySettings store;
    ScanFilterState st(store);
    // With loading on, each setter below returns None and no store write happens, while the value
    // is still taken over.
    st.setLoading(true);
    EXPECT_EQ(st.setSubBandShown(0, false), TableUpdate::None);
    EXPECT_EQ(st.setFilterTarget(1), TableUpdate::None);
    EXPECT_EQ(st.setFilterText("x"), TableUpdate::None);
    EXPECT_EQ(st.setGrouping(true), TableUpdate::None);
    EXPECT_EQ(st.setMinRssiItem(2), TableUpdate::None);
    EXPECT_EQ(st.setSecurityItem(1), TableUpdate::None);
    EXPECT_EQ(st.setGroupDevices(true), TableUpdate::None);
    EXPECT_EQ(st.setBandShown(0, false), TableUpdate::None);
    EXPECT_EQ(st.setAllBands(true), TableUpdate::None);
    EXPECT_EQ(store.writes, 0);
    // The values are taken over all the same: the filters read the controls.
    EXPECT_FALSE(st.filters().sub[0]);
    EXPECT_EQ(st.filters().target, 1);
    EXPECT_EQ(st.filters().text, "x");
    EXPECT_TRUE(st.filters().group);
    EXPECT_EQ(st.filters().minRssiItem, 2);
    EXPECT_EQ(st.filters().securityItem, 1);
    EXPECT_TRUE(st.filters().groupDevices);
    EXPECT_FALSE(st.filters().show[0]);
    // While loading, allChecked follows the value given to setAllBands, not the band boxes, one of
    // which is off.
    EXPECT_TRUE(st.allChecked());  // pushed, not derived, while loading

    // Tolerance and streams still store and report while loading: two writes in all.
    EXPECT_EQ(st.setGroupTolerance(1), TableUpdate::Rebuild);
    EXPECT_EQ(st.setEstimatedNssIndex(0), TableUpdate::Redraw);
    EXPECT_EQ(store.writes, 2);
    // Tolerance 0 counts as no item chosen; nothing is stored and the earlier value 1 stays.
    EXPECT_EQ(st.setGroupTolerance(0), TableUpdate::None);  // the list has no item chosen
    EXPECT_EQ(st.filters().groupTolerance, 1);
}

TEST(ScanFilterState, BandBoxesDriveAllAndAllChecksEveryBand) {
    MemorySettings store;
    ScanFilterState st(store);
    // All three bands shown, as by default, means combined mode.
    EXPECT_TRUE(combinedMode(st.filters()));
    EXPECT_EQ(st.setBandShown(1, false), TableUpdate::Panels);
    EXPECT_FALSE(st.allChecked());
    EXPECT_FALSE(combinedMode(st.filters()));
    // Unchecking All reports Panels but leaves every band box as it was; checking it turns all
    // three on.
    EXPECT_EQ(st.setAllBands(false), TableUpdate::Panels);  // unchecking changes no band box
    EXPECT_EQ(st.filters().show, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(st.setAllBands(true), TableUpdate::Panels);
    EXPECT_EQ(st.filters().show, (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(combinedMode(st.filters()));
    for (int b = 0; b < 3; ++b) st.setBandShown(b, false);
    EXPECT_EQ(st.filters().show, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(st.allChecked());
    st.setBandShown(0, true);
    st.setBandShown(1, true);
    EXPECT_FALSE(st.allChecked());
    st.setBandShown(2, true);
    EXPECT_TRUE(st.allChecked());
    // Band box changes stay in memory; none of them reach the store.
    EXPECT_EQ(store.writes, 0);  // band boxes are stored on close only
}

TEST(ScanFilterState, StartupWritesBackOnlyToleranceAndStreams) {
    MemorySettings store;
    // GroupTol 40 and EstNss 7 are out of range and load as the defaults 15 and 1.
    store.set("Filter", "GroupTol", "40");
    store.set("Settings", "EstNss", "7");
    store.set("Filter", "W52", "0");
    store.set("Filter", "Text", "ap");
    store.set("Settings", "Show6", "0");
    store.set("Filter", "GroupDevice", "1");
    ScanFilterState st(store);
    const int before = store.writes;
    st.applyStartup(loadScanWindowSettings(store));
    // Only tolerance and streams are written back, replacing the out-of-range values; W52, Text,
    // Show6 and GroupDevice are applied without being rewritten.
    EXPECT_EQ(store.writes - before, 2);
    EXPECT_EQ(store.stored("Filter", "GroupTol"), "15");
    EXPECT_EQ(store.stored("Settings", "EstNss"), "1");
    EXPECT_EQ(store.stored("Filter", "W52"), "0");
    EXPECT_FALSE(st.loading());
    EXPECT_EQ(st.filters().groupTolerance, 15);
    EXPECT_EQ(st.filters().estimatedNssIndex, 1);
    EXPECT_FALSE(st.filters().sub[0]);
    EXPECT_EQ(st.filters().text, "ap");
    EXPECT_TRUE(st.filters().groupDevices);
    // Show6=0 hides the third band, so allChecked is false.
    EXPECT_EQ(st.filters().show, (std::array<bool, 3>{true, true, false}));
    EXPECT_FALSE(st.allChecked());
}

}  // namespace
}  // namespace nimbrela
