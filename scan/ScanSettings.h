#pragma once

// Every setting the scan window reads at start-up, read once and corrected to
// its range, and the writes of the window's close.

#include <array>
#include <string>

#include "common/ApColumns.h"
#include "common/SettingsStore.h"

namespace nimbrela {

constexpr int kColumnCount = kListColumns;

// The rows of common/SettingsTable.h say where each value is kept, its default and its range.
struct ScanWindowSettings {
    int fontSize = settings::kFontSize.defaultValue;
    int intervalIndex = settings::kIntervalIndex.defaultValue;
    bool csvLog = settings::kCsvLog.defaultValue;
    std::array<bool, 3> show{true, true, true};  // settings::kBandShown
    int estimatedNssIndex = settings::kEstNssIndex.defaultValue;
    std::array<bool, 3> sub{true, true, true};  // settings::kSubBandShown
    int target = settings::kFilterTarget.defaultValue;
    std::string text;  // untrimmed
    bool group = settings::kGroup.defaultValue;
    int groupTolerance = settings::kGroupTolerance.defaultValue;
    bool groupDevices = settings::kGroupDevices.defaultValue;
    int minRssiItem = settings::kMinRssiFilter.defaultValue;
    int securityItem = settings::kSecurityFilter.defaultValue;
    std::array<bool, kColumnCount> columnVisibility{};  // settings::columnShown, default shown
    int sortColumn = settings::kSortColumn.defaultValue;
    bool sortDescending = settings::kSortDescending.defaultValue;

    ScanWindowSettings() { columnVisibility.fill(true); }
};

ScanWindowSettings loadScanWindowSettings(const SettingsStore& store);

void writeColumnSetting(SettingsStore& store, int column, bool visible);
void writeFontSize(SettingsStore& store, int fontSize);

// What the close of the scan window stores.
struct ScanWindowCloseState {
    int intervalIndex = 2;
    bool csvLog = false;
    std::array<bool, 3> show{true, true, true};
    std::array<bool, kColumnCount> columnVisibility{};
    int fontSize = 9;
};
void saveOnClose(SettingsStore& store, const ScanWindowCloseState& state);

}  // namespace nimbrela
