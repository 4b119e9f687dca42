#pragma once

// The order of the scan window's list: which column it is sorted by and in
// which direction, what a click on a column title makes of that, and the
// order itself. The order reuses the headless sort keys (common/ApSort.h);
// the columns the list computes (group size, estimated speed, diagnosis) are
// ordered by the numbers behind their cells. Entries come in strongest first,
// so ties keep RSSI order when a choice is made, and from then on keep the
// order they had at the previous refresh: rows whose key did not change do not
// trade places.

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/ApColumns.h"
#include "scan/ScanFilters.h"
#include "wlan/ApEntry.h"

namespace nimbrela {

struct ListSortChoice {
    int column = kColRssi;
    bool descending = true;  // larger values (and later texts) first
    bool operator==(const ListSortChoice&) const = default;
};

// The list's own order: RSSI strongest first.
inline constexpr ListSortChoice kDefaultListSort{};

// The JSON key a column sorts by; "" for the columns the list computes.
std::string_view sortKeyOfColumn(int column);
// The list computes the cell from the whole table (group size, estimated speed, diagnosis, links).
bool isComputedColumn(int column);
// A first click sorts texts A to Z and numbers ascending, RSSI strongest first.
bool startsDescending(int column);
// A click on a column title: the same column turns round, another starts in its own direction.
ListSortChoice clickedColumn(const ListSortChoice& current, int column);
// "▲" ascending, "▼" descending.
std::string_view directionMark(bool descending);

// The numbers behind the computed column's cells, one per entry (empty for
// any other column): group size under the filters, estimated speed with
// `nss` streams, number of diagnosis marks, links of the Wi-Fi 7 device.
std::vector<int64_t> computedKeys(int column, const std::vector<ApEntry>& entries, const ScanFilters& filters, int nss);

class ListOrder {
public:
    // Sorts `entries` (strongest first) by `choice`; `computed` holds the
    // computed column's numbers. A new choice forgets the previous order.
    void arrange(std::vector<ApEntry>& entries, const ListSortChoice& choice, std::span<const int64_t> computed = {});

private:
    ListSortChoice choice_;
    std::unordered_map<MacAddress, size_t> previousRank_;
};

}  // namespace nimbrela
