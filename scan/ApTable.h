#pragma once

// The AP table of the scan window: the latest scan result, which of its
// entries are visible in which band list, how near-identical BSSIDs are
// grouped under one representative (or the links of a Wi-Fi 7 device under
// the strongest), and the counts shown in the band titles.
// Everything is computed from the current table; nothing is merged across scans.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scan/ScanFilters.h"
#include "common/WindowPeers.h"
#include "wlan/ApEntry.h"
#include "wlan/CaseFold.h"

namespace nimbrela {

constexpr int kBands = kBandCount;
// Display names of the bands, for band index 0, 1, 2
inline constexpr std::array<std::string_view, kBands> kBandName{"2.4 GHz", "5 GHz", "6 GHz"};

// 36..48 -> 0 (W52), 52..64 -> 1 (W53), 100..144 -> 2 (W56), any other channel -> -1.
int subBandOf(int32_t ch);
// BSSIDs of one group share their first five octets.
uint64_t groupKey(const MacAddress& bssid);

// One row of the combined list.
struct ListRow {
    bool isTitle = false;
    int band = 0;      // band index 0..2
    int apIndex = -1;  // index into apList; -1 in a title row
    int ordinal = 0;   // 1-based position within the band; 0 in a title row
    bool operator==(const ListRow&) const = default;
};

class ApTable {
public:
    // The filters must outlive the table; they are read at every call.
    explicit ApTable(const ScanFilters& filters) : filters_(filters) {}

    // A successful refresh: the sorted scan result replaces the table and the
    // band lists are counted again.
    void replace(std::vector<ApEntry> sorted);
    // A failed refresh, "一覧クリア" and the simple cache clear: no entry,
    // zero counts, empty index lists and rows.
    void clear();

    const std::vector<ApEntry>& apList() const { return apList_; }
    // True when i indexes an entry of the list.
    bool holds(int i) const;
    // Entry i of the list; an empty record when i is outside the list.
    const ApEntry& entry(int i) const;

    bool passesFilter(int i) const;
    bool isGroupHidden(int i) const;
    int32_t groupSize(int i) const;
    // The entries counted by groupSize(i), in table order.
    std::vector<GroupMember> groupMembers(int i) const;
    // True when entry i is grouped as a link of its Wi-Fi 7 device.
    bool inDeviceGroup(int i) const;
    // The links of entry i's Wi-Fi 7 device in the scan; 0 when it names none.
    int32_t linkCount(int i) const;

    // Rebuilds bandCount/bandIndex: every band, whatever the band boxes say.
    void countBands();
    const std::array<int32_t, kBands>& bandCount() const { return bandCount_; }
    const std::array<std::vector<int>, kBands>& bandIndex() const { return bandIndex_; }

    // Rebuilds the combined list: for each shown band a title row, then its visible entries.
    void buildAllRows();
    const std::vector<ListRow>& allRows() const { return allRows_; }

    // "12 AP"; for 5 GHz followed by " (W52:a W53:b W56:c)" counted now.
    std::string bandTitle(int band) const;

    // Entries of the table that a filter (sub-band, text, lowest RSSI, security) hides.
    int hiddenByFilters() const;

    // Indexes of the visible entries (filter passed, not hidden by grouping) in
    // table order, whatever their band: what "全選択" adds.
    std::vector<int> visibleEntries() const;

private:
    // The passing entries in group order (band, then BSSID: group key, then
    // last octet) and which entries are visible: worked out once for a list
    // and a filter setting, then read by every call, so a refresh costs
    // O(n log n) however often it asks.
    struct Grouping {
        std::vector<std::pair<uint64_t, uint32_t>> passing;  // (band and BSSID packed, entry index), sorted
        std::vector<char> visible;                           // by entry index
    };
    const Grouping& grouping() const;
    // The passing entries of i's group whose last octet lies in [low, high].
    std::span<const std::pair<uint64_t, uint32_t>> passingNear(int i, int low, int high) const;
    // The passing links of i's Wi-Fi 7 device, in table order.
    std::vector<uint32_t> deviceLinks(int i) const;
    bool passes(const ApEntry& e, const FoldedNeedle& needle) const;

    const ScanFilters& filters_;
    std::vector<ApEntry> apList_;
    std::vector<int32_t> linkCounts_;  // linkCount of each entry
    mutable std::optional<Grouping> grouping_;
    mutable ScanFilters groupedWith_;  // the filters grouping_ was worked out with
    std::array<int32_t, kBands> bandCount_{};
    std::array<std::vector<int>, kBands> bandIndex_{};
    std::vector<ListRow> allRows_;
};

}  // namespace nimbrela
