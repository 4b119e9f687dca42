#pragma once

// The columns an AP row can show, in one table: the scan window's list draws
// them and the headless table prints them, so a cell reads the same in both.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "wlan/ApEntry.h"

namespace nimbrela {

// What a cell shows besides the entry's own fields (the list knows these; the
// headless table leaves them at their defaults and shows none of their columns).
struct RowFacts {
    bool grouping = false;
    int32_t groupSize = 0;  // used while grouping
    int32_t estSpeed = 0;   // estimated speed in Mbit/s
    int32_t diagFlags = 0;  // diagnosis flags against the whole table
    std::string diagMarks;  // their marks
    int32_t linkCount = 0;  // links of the entry's Wi-Fi 7 device in the scan, 0 for other radios
};

struct ApColumn {
    std::string_view title;     // header text
    int width;                  // pixels in the scan window's list
    std::string_view menuItem;  // item of the list's "表示列(&C)" menu
    bool alignRight;            // numbers stand to the right in the headless table
    std::string (*text)(const ApEntry& e, const RowFacts& facts);
    // The widest texts the cell shows whole, separated by "|" (empty for
    // columns fitted with ".."); the list's column grows to hold them at any font size.
    std::string_view widest = {};
};

// The list's columns are the first 26: the settings keep a column's visibility
// by its index here, and kListOrder says where each stands in the list. The
// signal bar (23) draws a bar beside its text and stays the rightmost column.
// The band and the quality are printed by the headless table only.
enum ApColumnId : int {
    kColSsid,
    kColVendor,
    kColBssid,
    kColChannel,
    kColWidth,
    kColPhy,
    kColSecurity,
    kColRssi,
    kColColor,
    kColStations,
    kColUtilisation,
    kColMaxRate,
    kColBeacon,
    kColCap,
    kColUptime,
    kColCountry,
    kColEirp,
    kColRoam,
    kColMesh,
    kColGroupSize,
    kColEstimatedSpeed,
    kColDiagnosis,
    kColIeCap,
    kColSignalBar,
    kColLinks,
    kColLastSeen,
    kColBand,
    kColQuality,
    kApColumnCount
};
inline constexpr int kListColumns = 26;
inline constexpr int kBarColumn = kColSignalBar;

extern const std::array<ApColumn, kApColumnCount> kApColumns;

// The list's columns from left to right.
inline constexpr std::array<int, kListColumns> kListOrder{
    kColSsid,           kColVendor,    kColBssid,    kColChannel,     kColWidth,     kColPhy,       kColSecurity,
    kColRssi,           kColColor,     kColStations, kColUtilisation, kColMaxRate,   kColBeacon,    kColCap,
    kColUptime,         kColCountry,   kColEirp,     kColRoam,        kColMesh,      kColGroupSize, kColLinks,
    kColEstimatedSpeed, kColDiagnosis, kColIeCap,    kColLastSeen,    kColSignalBar,
};

// "87%": the link quality as the signal bar and the quality column write it.
std::string qualityText(int32_t quality);
// "12秒": whole seconds since the AP was last heard; "-" when unknown.
std::string lastSeenText(const std::optional<std::chrono::milliseconds>& lastSeen);

}  // namespace nimbrela
