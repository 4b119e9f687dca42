/*
 * Keeps the chosen BSSIDs in a vector searched linearly with a case-insensitive compare, so the
 * order of choice is kept.
 */
#include "monitor/ChartSelection.h"

#include <algorithm>

#include "monitor/ChannelChart.h"
#include "wlan/AsciiText.h"

namespace nimbrela {

void ChartSelection::toggle(std::string_view bssid) {
    for (auto it = list_.begin(); it != list_.end(); ++it) {
        if (equalsIgnoringCase(*it, bssid)) {
            list_.erase(it);
            return;
        }
    }
    // At the cap a new BSSID is simply not added, and toggle gives no sign of it.
    if (list_.size() < static_cast<size_t>(kChartMaxEntries)) list_.emplace_back(bssid);
}

bool ChartSelection::marked(std::string_view bssid) const {
    return std::any_of(list_.begin(), list_.end(), [&](const std::string& s) { return equalsIgnoringCase(s, bssid); });
}

}  // namespace nimbrela
