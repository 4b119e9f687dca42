#pragma once

// The BSSs a sensor exports, kept from scan to scan: each with its record and
// diagnosis as last heard. A BSS that is no longer heard stays for a number of
// scans (so one missed beacon does not break its series) and then goes; the
// table holds at most a fixed number of BSSs, and the ones it had no room for
// are counted, so a crowded venue cannot blow up the time-series database.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>

#include "wlan/ApEntry.h"

namespace nimbrela {

struct BssSeries {
    ApEntry entry;                     // as last heard
    int32_t diagnosis = 0;             // flags of that scan
    double lastSeenUnixSeconds = 0.0;  // wall-clock time of that scan
    uint64_t lastHeardScan = 0;        // number of that scan
};

struct BssSeriesLimits {
    int staleScans = 6;    // a BSS missed by this many scans in a row goes
    size_t maxBss = 4096;  // BSSs kept at most
};

class BssSeriesTable {
public:
    explicit BssSeriesTable(BssSeriesLimits limits) : limits_(limits) {}

    // One scan: `entries` strongest first (so the strongest new BSSs get the
    // room that is left), `diagnosis` their flags in the same order (missing
    // ones count as none). A BSSID heard twice keeps its first record.
    void update(std::span<const ApEntry> entries, std::span<const int32_t> diagnosis, double unixSeconds);

    // By BSSID, so a scrape lists them in a stable order.
    const std::map<MacAddress, BssSeries>& series() const { return series_; }
    // Sightings of BSSs that found the table full, summed over all scans.
    uint64_t leftOut() const { return leftOut_; }
    uint64_t scans() const { return scans_; }

private:
    BssSeriesLimits limits_;
    std::map<MacAddress, BssSeries> series_;
    uint64_t leftOut_ = 0;
    uint64_t scans_ = 0;
};

}  // namespace nimbrela
