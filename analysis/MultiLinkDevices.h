#pragma once

// Wi-Fi 7 devices in a scan: the radios that name the same AP MLD address
// are the links of one device.

#include <cstdint>
#include <vector>

#include "wlan/ApEntry.h"

namespace nimbrela {

// For each entry, how many entries of `aps` name its AP MLD address (itself
// included); 0 for an entry that names none.
std::vector<int32_t> linkCounts(const std::vector<ApEntry>& aps);

// True when both entries name the same AP MLD address.
inline bool sameDevice(const ApEntry& a, const ApEntry& b) { return a.mldAddress && a.mldAddress == b.mldAddress; }

}  // namespace nimbrela
