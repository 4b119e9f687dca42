/*
 * Merges one scan into the table in three passes: it refreshes the BSSs already kept, drops those
 * missed too long, then admits new ones while room remains, counting the rest.
 */
#include "metrics/BssSeriesTable.h"

#include <unordered_set>
#include <vector>

namespace nimbrela {

void BssSeriesTable::update(std::span<const ApEntry> entries, std::span<const int32_t> diagnosis, double unixSeconds) {
    const uint64_t scan = ++scans_;
    std::unordered_set<MacAddress> heard;
    const auto record = [&](BssSeries& s, size_t i) {
        s.entry = entries[i];
        s.diagnosis = i < diagnosis.size() ? diagnosis[i] : 0;
        s.lastSeenUnixSeconds = unixSeconds;
        s.lastHeardScan = scan;
    };

    // Known BSSs first, then the stale ones go, then new ones take the room left.
    std::vector<size_t> newcomers;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!heard.insert(entries[i].bssid).second) continue;
        const auto found = series_.find(entries[i].bssid);
        if (found != series_.end()) record(found->second, i);
        else newcomers.push_back(i);
    }
    // With staleScans 6, a BSS last heard at scan 10 stays through scans 11 to 15 and goes at scan
    // 16; BSSs refreshed above have a difference of 0 and stay.
    std::erase_if(series_, [&](const auto& item) {
        return scan - item.second.lastHeardScan >= static_cast<uint64_t>(limits_.staleScans);
    });
    for (const size_t i : newcomers) {
        if (series_.size() >= limits_.maxBss) {
            ++leftOut_;
            continue;
        }
        record(series_[entries[i].bssid], i);
    }
}

}  // namespace nimbrela
