#include "monitor/EventList.h"

#include <algorithm>
#include <utility>

namespace nimbrela {

std::string eventLine(WallTime t, std::string_view bssid, std::string_view text) {
    std::string line = clockText(t);
    line += "  ";
    line += bssid;
    line += "  ";
    line += text;
    return line;
}

void EventList::addEvent(WallTime t, std::string_view bssid, std::string_view text) { add(eventLine(t, bssid, text)); }

void EventList::addNotice(WallTime t, std::string_view text) { add(clockText(t) + "  " + std::string(text)); }

void EventList::add(std::string line) {
    if (lines_.size() >= static_cast<size_t>(kEventListMax)) lines_.erase(lines_.begin());
    lines_.push_back(std::move(line));
}

int visibleEventLines(int heightPx) {
    // Floor division, so a tiny or negative height still shows one line.
    const int span = heightPx - 18;
    const int d = span >= 0 ? span / 15 : -((-span + 14) / 15);
    return std::max(d, 1);
}

int firstVisibleEvent(int32_t eventCnt, int heightPx) { return std::max(eventCnt - visibleEventLines(heightPx), 0); }

}  // namespace nimbrela
