#pragma once

// The diagnostic report of the radio environment: counts per band and per
// diagnosis flag, the 2.4 GHz channel plan and a list of every AP with a problem.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wlan/Band.h"

namespace nimbrela {

// One AP row of the diagnostic report.
struct ReportAp {
    std::string ssid;
    std::string bssid;
    int32_t ch = 0;
    std::optional<int32_t> rssi;  // dBm; nullopt without a reading
    Band band = Band::Unknown;
    uint32_t flags = 0;  // diagnosis flags
    std::string ieCap;
};

struct DiagnosticReport {
    std::array<int32_t, 3> bandCount{};  // 2.4, 5, 6 GHz
    std::array<int32_t, 8> flagCount{};  // per diagnosis bit 1, 2, 4, ... 128
    int32_t problemCount = 0;            // APs with any flag
    std::string summary;                 // "検出AP 12個 / 問題 3個"
    std::string text;                    // the whole report, every line ended by CR LF
};

// `stamp` is the time line's text ("yyyy/mm/dd hh:nn:ss", csvDateTime of the report's time). An unknown
// band counts under 5 GHz.
DiagnosticReport buildDiagnosticReport(const std::vector<ReportAp>& aps, int32_t bad24, const std::string& stamp);

// True for a 2.4 GHz channel other than 1, 6 and 11.
bool isOffPlan24(Band band, int32_t ch);

}  // namespace nimbrela
