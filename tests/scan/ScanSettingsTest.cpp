/*
 * Tests loadScanWindowSettings and saveOnClose against MemorySettings, then against a real
 * IniSettingsStore file. Loading an empty store gives every default and writes nothing. A value
 * that is missing, unparsable or out of range falls back to its default or limit. A flag is true
 * for any non-zero number, and the filter text is kept untrimmed. saveOnClose writes the interval,
 * the CSV flag, the three band flags, each column's visibility and the font size, and a later load
 * reads them back.
 */
#include <gtest/gtest.h>

#include "scan/ScanFilters.h"
#include "scan/ScanSettings.h"
#include "common/SettingsStore.h"
#include "scan/MemorySettings.h"

namespace nimbrela {
namespace {

TEST(ScanWindowSettings, MissingFileGivesEveryDefault) {
    MemorySettings store;
    const ScanWindowSettings s = loadScanWindowSettings(store);
    EXPECT_EQ(s.fontSize, 9);
    EXPECT_EQ(s.intervalIndex, 2);
    EXPECT_FALSE(s.csvLog);
    EXPECT_EQ(s.show, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(s.estimatedNssIndex, 1);
    EXPECT_EQ(s.sub, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(s.target, 0);
    EXPECT_EQ(s.text, "");
    EXPECT_FALSE(s.group);
    EXPECT_EQ(s.groupTolerance, 15);
    EXPECT_FALSE(s.groupDevices);
    for (bool v : s.columnVisibility) EXPECT_TRUE(v);
    EXPECT_EQ(store.writes, 0);
}

TEST(ScanWindowSettings, OutOfRangeAndCorruptValuesFallBack) {
    // field points at the int member to check, so one loop covers every key.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        int ScanWindowSettings::*field;
        int expected;
    } cases[] = {
        {"Settings", "FontSize", "3", &ScanWindowSettings::fontSize, 6},
        {"Settings", "FontSize", "40", &ScanWindowSettings::fontSize, 16},
        {"Settings", "FontSize", "abc", &ScanWindowSettings::fontSize, 6},
        {"Settings", "FontSize", "11", &ScanWindowSettings::fontSize, 11},
        {"Settings", "IntervalIndex", "7", &ScanWindowSettings::intervalIndex, 2},
        {"Settings", "IntervalIndex", "9", &ScanWindowSettings::intervalIndex, 2},
        {"Settings", "IntervalIndex", "-1", &ScanWindowSettings::intervalIndex, 2},
        {"Settings", "IntervalIndex", "5", &ScanWindowSettings::intervalIndex, 5},
        {"Settings", "EstNss", "7", &ScanWindowSettings::estimatedNssIndex, 1},
        {"Settings", "EstNss", "3", &ScanWindowSettings::estimatedNssIndex, 3},
        {"Filter", "Target", "3", &ScanWindowSettings::target, 0},
        {"Filter", "Target", "2", &ScanWindowSettings::target, 2},
        {"Filter", "GroupTol", "0", &ScanWindowSettings::groupTolerance, 15},
        {"Filter", "GroupTol", "40", &ScanWindowSettings::groupTolerance, 15},
        {"Filter", "GroupTol", "32", &ScanWindowSettings::groupTolerance, 32},
        {"filter", "grouptol", "1", &ScanWindowSettings::groupTolerance, 1},
    };
    // Each case gets a fresh store, so only its key differs from the defaults. FontSize 3 gives 6,
    // FontSize 40 gives 16 and abc gives 6. IntervalIndex 7 goes back to 2 and GroupTol 40 back to
    // 15. The lower-case filter/grouptol case shows that section and key names match regardless of
    // case.
    for (const auto& c : cases) {
        MemorySettings store;
        store.set(c.section, c.key, c.value);
        EXPECT_EQ(loadScanWindowSettings(store).*c.field, c.expected) << c.key << "=" << c.value;
    }
}

TEST(ScanWindowSettings, FlagsAreNonZeroNumbersAndTextStaysUntrimmed) {
    MemorySettings store;
    // CsvLog=2 counts as on. Show6=x and Col23=junk read as off, like 0.
    store.set("Settings", "CsvLog", "2");
    store.set("Settings", "Show5", "0");
    store.set("Settings", "Show6", "x");
    store.set("Filter", "W53", "0");
    store.set("Filter", "Group", "1");
    store.set("Filter", "Text", " 電波 ");
    store.set("Columns", "Col7", "0");
    store.set("Columns", "Col23", "junk");
    store.set("Columns", "Col24", "0");
    store.set("Filter", "GroupDevice", "1");
    const ScanWindowSettings s = loadScanWindowSettings(store);
    EXPECT_TRUE(s.csvLog);
    EXPECT_EQ(s.show, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(s.sub, (std::array<bool, 3>{true, false, true}));
    EXPECT_TRUE(s.group);
    EXPECT_EQ(s.text, " 電波 ");
    EXPECT_FALSE(s.columnVisibility[7]);
    EXPECT_FALSE(s.columnVisibility[23]);
    EXPECT_TRUE(s.columnVisibility[22]);
    // Col24=0 is expected to hide the kColLinks column.
    EXPECT_FALSE(s.columnVisibility[kColLinks]);
    EXPECT_TRUE(s.groupDevices);
}

TEST(ScanWindowSettings, CloseWritesTheListedKeys) {
    MemorySettings store;
    ScanWindowCloseState st;
    st.intervalIndex = 4;
    st.csvLog = true;
    st.show = {true, false, true};
    // Filled in full because saveOnClose writes every column.
    st.columnVisibility.fill(true);
    st.columnVisibility[2] = false;
    st.fontSize = 12;
    saveOnClose(store, st);
    EXPECT_EQ(store.stored("Settings", "IntervalIndex"), "4");
    EXPECT_EQ(store.stored("Settings", "CsvLog"), "1");
    EXPECT_EQ(store.stored("Settings", "Show24"), "1");
    EXPECT_EQ(store.stored("Settings", "Show5"), "0");
    EXPECT_EQ(store.stored("Settings", "Show6"), "1");
    EXPECT_EQ(store.stored("Columns", "Col2"), "0");
    EXPECT_EQ(store.stored("Columns", "Col23"), "1");
    EXPECT_EQ(store.stored("Columns", "Col24"), "1");
    EXPECT_EQ(store.stored("Settings", "FontSize"), "12");
    // Five Settings flags and indices, one Col key per column, and FontSize: 5 + kColumnCount + 1
    // writes.
    EXPECT_EQ(store.writes, 5 + kColumnCount + 1);
    const ScanWindowSettings back = loadScanWindowSettings(store);
    EXPECT_EQ(back.intervalIndex, 4);
    EXPECT_FALSE(back.columnVisibility[2]);
}

}  // namespace
}  // namespace nimbrela

#include "common/IniSettingsStore.h"
#include "scan/MonitorTargets.h"
#include "support/TempFolder.h"

namespace nimbrela {
namespace {

// The same rules hold on the real settings file.
TEST(IniSettingsStore, ScanWindowSettingsAndLongTargetListsSurviveTheFile) {
    // The same writes go through the INI file; a fresh MonitorTargets reading the list back checks
    // that Japanese text and a 20-entry list survive it.
    const TempFolder dir;
    IniSettingsStore ini(dir.settingsFile());
    ScanFilterState filters(ini);
    filters.setSubBandShown(2, false);
    filters.setFilterText("電波");
    filters.setGroupTolerance(32);
    MonitorTargets targets(ini);
    for (int i = 0; i < 20; ++i)
        targets.addMonitor("00:11:22:33:44:" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    targets.saveMonitorList();

    const ScanWindowSettings s = loadScanWindowSettings(ini);
    EXPECT_FALSE(s.sub[2]);
    EXPECT_EQ(s.text, "電波");
    EXPECT_EQ(s.groupTolerance, 32);
    MonitorTargets back(ini);
    back.loadMonitorList();
    EXPECT_EQ(back.bssids(), targets.bssids());
    EXPECT_EQ(back.bssids().size(), 20u);
}

}  // namespace
}  // namespace nimbrela
