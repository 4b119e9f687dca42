#pragma once

// Every setting the scan window reads at start-up, read once and corrected to
// its range, and the writes of the window's close.

#include <array>
#include <string>

#include "common/SettingsStore.h"

namespace nimbrela {

constexpr int kColumnCount = 24;

struct ScanWindowSettings {
    int fontSize = 9;                 // [Settings] FontSize, clamped to 6..16
    int intervalIndex = 2;            // [Settings] IntervalIndex 0..5, else 2
    bool csvLog = false;              // [Settings] CsvLog
    std::array<bool, 3> show{true, true, true};  // [Settings] Show24, Show5, Show6
    int estNssIndex = 1;              // [Settings] EstNss 0..3, else 1
    std::array<bool, 3> sub{true, true, true};   // [Filter] W52, W53, W56
    int target = 0;                   // [Filter] Target 0..2, else 0
    std::string text;                 // [Filter] Text, untrimmed
    bool group = false;               // [Filter] Group
    int groupTol = 15;                // [Filter] GroupTol 1..32, else 15
    std::array<bool, kColumnCount> colVisible{};  // [Columns] Col0..Col23, default shown

    ScanWindowSettings() { colVisible.fill(true); }
};

ScanWindowSettings loadScanWindowSettings(const SettingsStore& store);

// Key name of one list column: "Col" followed by its number.
std::string columnKey(int column);
void writeColumnSetting(SettingsStore& store, int column, bool visible);
void writeFontSize(SettingsStore& store, int fontSize);

// What the close of the scan window stores.
struct ScanWindowCloseState {
    int intervalIndex = 2;
    bool csvLog = false;
    std::array<bool, 3> show{true, true, true};
    std::array<bool, kColumnCount> colVisible{};
    int fontSize = 9;
};
void saveOnClose(SettingsStore& store, const ScanWindowCloseState& state);

}  // namespace nimbrela
