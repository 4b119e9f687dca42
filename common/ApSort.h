#pragma once

// Orders of an AP list by one of its fields, named by its JSON key ("ssid",
// "ch", "rssi" …): texts in code-point order, numbers ascending, "rssi"
// strongest first, "uptime" shortest first. Entries without a value (no RSSI reading) come after all
// others, reversed or not. The sort is stable, so entries with equal keys keep the
// order they came in (strongest first after sortByRssi).

#include <string_view>
#include <vector>

#include "wlan/ApEntry.h"

namespace nimbrela {

// The keys one can sort by, in the order of the JSON object.
const std::vector<std::string_view>& apSortKeys();
bool isApSortKey(std::string_view key);

// -1, 0 or 1: how a and b compare under `key` in its natural order (an
// unknown key finds every pair equal).
int compareBy(std::string_view key, const ApEntry& a, const ApEntry& b);

// Sorts by `key`; `reverse` turns the key's order round, ties keep their order.
void sortApEntries(std::vector<ApEntry>& entries, std::string_view key, bool reverse);

}  // namespace nimbrela
