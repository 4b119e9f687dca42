#pragma once

// Every setting the windows keep in Nimbrela.ini: where it lives, its default
// and the values it may take. Windows read and write settings only through
// these rows (SettingsStore::get and set), so each key is spelt in one place.

#include <array>
#include <string>
#include <string_view>

#include "common/ApColumns.h"

namespace nimbrela {

// "[section]" and "key". A numbered setting is one of a series whose number
// follows the key (Col0, Col1 …).
struct SettingKey {
    std::string_view section;
    std::string_view key;
    int number = -1;  // none when negative

    std::string keyText() const { return number < 0 ? std::string(key) : std::string(key) + std::to_string(number); }
};

// What a stored number outside its range reads as.
enum class OutOfRange { Default, NearestLimit };

struct NumberSetting {
    SettingKey at;
    int defaultValue;
    int min;
    int max;
    OutOfRange outOfRange = OutOfRange::Default;
};

// A check box: stored as "1" or "0"; any number but 0 reads as on.
struct FlagSetting {
    SettingKey at;
    bool defaultValue;

    constexpr FlagSetting numbered(int number) const { return {{at.section, at.key, number}, defaultValue}; }
};

// Text as typed, read back up to 255 bytes.
struct TextSetting {
    SettingKey at;
    std::string_view defaultValue;

    constexpr TextSetting numbered(int number) const { return {{at.section, at.key, number}, defaultValue}; }
};

namespace settings {

// The scan window
inline constexpr NumberSetting kFontSize{{"Settings", "FontSize"}, 9, 6, 16, OutOfRange::NearestLimit};
inline constexpr NumberSetting kIntervalIndex{{"Settings", "IntervalIndex"}, 2, 0, 5};
inline constexpr FlagSetting kCsvLog{{"Settings", "CsvLog"}, false};
// The 2.4, 5 and 6 GHz band boxes, stored when the window closes.
inline constexpr std::array<FlagSetting, 3> kBandShown{{
    {{"Settings", "Show24"}, true},
    {{"Settings", "Show5"}, true},
    {{"Settings", "Show6"}, true},
}};
inline constexpr NumberSetting kEstNssIndex{{"Settings", "EstNss"}, 1, 0, 3};
// The list's order: the column (by its number, as Col<n>) and its direction;
// RSSI strongest first by default.
inline constexpr NumberSetting kSortColumn{{"Settings", "SortColumn"}, kColRssi, 0, kListColumns - 1};
inline constexpr FlagSetting kSortDescending{{"Settings", "SortDescending"}, true};
// The interface language of every window and text output: "ja" or "en".
inline constexpr TextSetting kLanguage{{"Settings", "Language"}, "ja"};

// The scan window's filters
inline constexpr std::array<FlagSetting, 3> kSubBandShown{{
    {{"Filter", "W52"}, true},
    {{"Filter", "W53"}, true},
    {{"Filter", "W56"}, true},
}};
inline constexpr NumberSetting kFilterTarget{{"Filter", "Target"}, 0, 0, 2};
inline constexpr TextSetting kFilterText{{"Filter", "Text"}, ""};
inline constexpr FlagSetting kGroup{{"Filter", "Group"}, false};
inline constexpr NumberSetting kGroupTolerance{{"Filter", "GroupTol"}, 15, 1, 32};
// While grouping, the links of a Wi-Fi 7 device make one group.
inline constexpr FlagSetting kGroupDevices{{"Filter", "GroupDevice"}, false};
// Item of the lowest-RSSI and security-class lists; 0 lets every AP through.
inline constexpr NumberSetting kMinRssiFilter{{"Filter", "MinRssi"}, 0, 0, 5};
inline constexpr NumberSetting kSecurityFilter{{"Filter", "Security"}, 0, 0, 6};

// The list columns shown: Col0, Col1 … by column number.
inline constexpr FlagSetting kColumnShown{{"Columns", "Col"}, true};
constexpr FlagSetting columnShown(int column) { return kColumnShown.numbered(column); }

// The monitor targets, comma-separated in as many values as they need: List,
// then List1, List2 …; an empty value ends them.
inline constexpr TextSetting kMonitorList{{"Monitor", "List"}, ""};
constexpr TextSetting monitorListPart(int part) { return part == 0 ? kMonitorList : kMonitorList.numbered(part); }

// The monitor window
inline constexpr NumberSetting kGraphMode{{"Monitor", "GraphMode"}, 0, 0, 2};
inline constexpr NumberSetting kChartBand{{"Monitor", "Band3"}, 1, 0, 2};
inline constexpr FlagSetting kMonitorLog{{"Monitor", "MonLog"}, false};

// The channel view window's band (0 2.4, 1 5, 2 6 GHz)
inline constexpr NumberSetting kChannelViewBand{{"ChannelView", "Band"}, 1, 0, 2};

}  // namespace settings

}  // namespace nimbrela
