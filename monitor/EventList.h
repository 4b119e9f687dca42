#pragma once

// The monitor's running event list: at most 200 lines, oldest first, each
// "hh:nn:ss" + "  " + BSSID + "  " + event text, or "hh:nn:ss" + "  " + text
// for a notice of the window itself (its log cannot be written). Nothing
// clears it while the program runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/CsvLine.h"
#include "monitor/PanelText.h"

namespace nimbrela {

inline constexpr int kEventListMax = 200;

// "14:03:27  AA:BB:CC:DD:EE:FF  圏外検出 (累計1回)"
std::string eventLine(WallTime t, std::string_view bssid, std::string_view text);

class EventList {
public:
    // Appends; at 200 lines the oldest is dropped.
    void addEvent(WallTime t, std::string_view bssid, std::string_view text);
    // Appends a line that concerns no AP, on the same terms.
    void addNotice(WallTime t, std::string_view text);
    const std::vector<std::string>& lines() const { return lines_; }
    int32_t eventCount() const { return static_cast<int32_t>(lines_.size()); }

private:
    void add(std::string line);

    std::vector<std::string> lines_;
};

// Lines an event area of `heightPx` pixels shows below its title: (H - 18) \ 15
// at the design font, at least 1.
int visibleEventLines(int heightPx, const PanelText& t = {});
// Index of the first line shown: the newest lines fill the area, the newest at the bottom.
int firstVisibleEvent(int32_t eventCount, int heightPx, const PanelText& t = {});

}  // namespace nimbrela
