/*
 * Gives the scan window's list its column sort order. sortKeyOfColumn and isComputedColumn split
 * the columns in two: plain columns are compared with the headless compareBy key, while computed
 * columns are compared through the numbers from computedKeys. ListOrder::arrange uses both, and
 * also keeps each BSSID's rank from the previous call for the same choice. Equal rows therefore
 * stay where they were across refreshes.
 */
#include "scan/ListSort.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "analysis/Diagnosis.h"
#include "analysis/MultiLinkDevices.h"
#include "analysis/Speed.h"
#include "common/ApSort.h"
#include "scan/ApTable.h"

namespace nimbrela {

std::string_view sortKeyOfColumn(int column) {
    switch (column) {
    case kColSsid: return "ssid";
    case kColVendor: return "vendor";
    case kColBssid: return "bssid";
    case kColChannel: return "ch";
    case kColWidth: return "width";
    case kColPhy: return "phy";
    case kColSecurity: return "sec";
    case kColRssi: return "rssi";
    case kColColor: return "bssColor";
    case kColStations: return "staCount";
    case kColUtilisation: return "chUtil";
    case kColMaxRate: return "maxRate";
    case kColBeacon: return "beacon";
    case kColCap: return "capInfo";
    case kColUptime: return "uptime";
    case kColCountry: return "country";
    case kColEirp: return "eirp";
    case kColRoam: return "roam";
    case kColMesh: return "meshId";
    case kColIeCap: return "ieCap";
    // The signal bar and the quality columns share one key, so either one sorts the same way.
    case kColSignalBar:
    case kColQuality: return "quality";
    case kColBand: return "band";
    case kColLastSeen: return "lastSeenMs";
    default: return "";
    }
}

bool isComputedColumn(int column) {
    return column == kColGroupSize || column == kColEstimatedSpeed || column == kColDiagnosis || column == kColLinks;
}

// The headless order of "rssi" is strongest first: descending values.
bool startsDescending(int column) { return column == kColRssi; }

// For example, starting from {RSSI, descending}, a click on RSSI gives {RSSI, ascending}, and a
// click on SSID gives {SSID, ascending}.
ListSortChoice clickedColumn(const ListSortChoice& current, int column) {
    if (column == current.column) return {column, !current.descending};
    return {column, startsDescending(column)};
}

std::string_view directionMark(bool descending) { return descending ? "▼" : "▲"; }

std::vector<int64_t> computedKeys(int column, const std::vector<ApEntry>& entries, const ScanFilters& filters,
                                  int nss) {
    std::vector<int64_t> keys;
    if (!isComputedColumn(column)) return keys;
    keys.reserve(entries.size());
    if (column == kColEstimatedSpeed) {
        // An entry without an RSSI gets speed key 0, so it ties with the slowest entries.
        for (const ApEntry& e : entries) keys.push_back(e.rssiDbm ? estimateSpeed(*e.rssiDbm, e.widthMhz, e.phy, nss) : 0);
    } else if (column == kColLinks) {
        for (const int32_t links : linkCounts(entries)) keys.push_back(links);
    } else if (column == kColDiagnosis) {
        // The key is the number of set flag bits. For example, flags 0b101 give key 2.
        for (const int32_t flags : diagnoseAll(entries)) keys.push_back(std::popcount(static_cast<uint32_t>(flags)));
    } else {
        // Without grouping the cell shows no size: every entry ties.
        ApTable table(filters);
        // Group sizes come from a temporary table built under the same filters. Entry i's size is
        // read by the same index i.
        table.replace(entries);
        for (size_t i = 0; i < entries.size(); ++i)
            keys.push_back(filters.group ? table.groupSize(static_cast<int>(i)) : 0);
    }
    return keys;
}

void ListOrder::arrange(std::vector<ApEntry>& entries, const ListSortChoice& choice,
                        std::span<const int64_t> computed) {
    // A changed choice drops the remembered ranks, so ties fall back to input order.
    if (!(choice == choice_)) previousRank_.clear();
    choice_ = choice;
    const size_t n = entries.size();
    // The list's own order keeps equal RSSI in scan order, as it always did.
    const bool keepsPrevious = !(choice == kDefaultListSort);
    // Ties: the previous place of a row, new rows after all of them in RSSI order.
    std::vector<size_t> tie(n);
    for (size_t i = 0; i < n; ++i) {
        const auto was = keepsPrevious ? previousRank_.find(entries[i].bssid) : previousRank_.end();
        // Rows seen before reuse their old rank r, which is less than previousRank_.size(). New
        // rows get size+i, which places them after every old row and keeps them in input order.
        // For example, with 3 remembered rows, a new row at input index 1 gets 4. Under the
        // default choice the map is never consulted, so every tie is decided by input order.
        tie[i] = was != previousRank_.end() ? was->second : previousRank_.size() + i;
    }
    const std::string_view key = sortKeyOfColumn(choice.column);
    // If the computed numbers are missing or have the wrong count, the rows fall back to compareBy
    // with the column's key.
    const bool useComputed = isComputedColumn(choice.column) && computed.size() == n;
    // -1, 0, 1 in ascending values
    const auto ascending = [&](size_t a, size_t b) -> int {
        if (useComputed) return computed[a] < computed[b] ? -1 : (computed[a] > computed[b] ? 1 : 0);
        const int c = compareBy(key, entries[a], entries[b]);
        // The "rssi" key compares strongest first. Negating it turns it into ascending values like
        // every other column, so choice.descending means the same thing everywhere.
        return startsDescending(choice.column) ? -c : c;
    };
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = ascending(a, b);
        // Only non-zero comparisons are flipped by direction. Ties keep the same tie order whether
        // the sort is ascending or descending.
        if (c != 0) return choice.descending ? c > 0 : c < 0;
        return tie[a] < tie[b];
    });
    std::vector<ApEntry> sorted;
    sorted.reserve(n);
    for (const size_t i : order) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
    previousRank_.clear();
    // The ranks are re-recorded from the new order, so the next arrange can hold equal rows in
    // place.
    for (size_t r = 0; r < n; ++r) previousRank_.emplace(entries[r].bssid, r);
}

}  // namespace nimbrela
