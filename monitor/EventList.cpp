/*
 * Formats timestamped lines and keeps them in a capped vector, and turns a pixel height into how
 * many of the newest lines fit.
 */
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
    // Erasing the front moves every later line up by one, so the vector stays oldest first.
    if (lines_.size() >= static_cast<size_t>(kEventListMax)) lines_.erase(lines_.begin());
    lines_.push_back(std::move(line));
}

int visibleEventLines(int heightPx, const PanelText& t) {
    // Floor division, so a tiny or negative height still shows one line.
    const int span = heightPx - eventLineTop(t);
    const int step = std::max(eventLineStep(t), 1);
    // Rounds toward minus infinity: a span of -5 with step 15 gives -1, which the max below raises
    // to 1.
    const int d = span >= 0 ? span / step : -((-span + step - 1) / step);
    return std::max(d, 1);
}

int firstVisibleEvent(int32_t eventCount, int heightPx, const PanelText& t) {
    // With no more events than visible rows, the first line shown is 0.
    return std::max(eventCount - visibleEventLines(heightPx, t), 0);
}

}  // namespace nimbrela
