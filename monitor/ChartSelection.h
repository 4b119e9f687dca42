#pragma once

// The BSSIDs chosen in the channel-occupancy chart's legend: the chart then
// draws only them.

#include <string>
#include <string_view>
#include <vector>

namespace nimbrela {

// The BSSIDs chosen in the chart legend (compared without regard to case).
class ChartSelection {
public:
    // Remove when present (later ones move up), else append while fewer than 256.
    void toggle(std::string_view bssid);
    bool marked(std::string_view bssid) const;
    // Shown when nothing is chosen or the entry is chosen.
    bool shown(std::string_view bssid) const { return list_.empty() || marked(bssid); }
    const std::vector<std::string>& list() const { return list_; }

private:
    std::vector<std::string> list_;
};

}  // namespace nimbrela
