/*
 * Keeps the per-target state and raises its events. refresh pairs sample i with slot i, resets a
 * slot whose BSSID differs, stores the latest values of an in-range sample and adds an RSSI or the
 * gap marker to the history. It compares the in-range flag with the previous one to raise
 * out-of-range and back-in-range events, and changeCheck adds channel and width events. The text
 * functions fill the event texts in through uiText and withArgs.
 */
#include "monitor/MonitorSlots.h"

#include "base/UiText.h"

#include <algorithm>

namespace nimbrela {

void MonitorSlot::reset(const std::string& newBssid) {
    bssid = newBssid;
    ssid.clear();
    ch = 0;
    rssi = 0;
    width = 0;
    span = {};
    apUtilisationPercent = -1;
    rssiHistory.clear();
    outCount = 0;
    // Both -1, so the first in-range update after a reset raises no channel or width event.
    lastChannel = -1;
    lastWidth = -1;
}

std::string outOfRangeText(int32_t outCount) {
    return withArgs(uiText("monitor", "圏外検出 (累計%1回)"), {std::to_string(outCount)});
}

std::string channelMoveText(int32_t from, int32_t to) {
    return withArgs(uiText("monitor", "ch移動 %1→%2"), {std::to_string(from), std::to_string(to)});
}

std::string widthChangeText(int32_t from, int32_t to) {
    // A narrower width takes the shrink text; any other width takes the widen text.
    if (to < from)
        return withArgs(uiText("monitor", "帯域縮小 %1→%2MHz (干渉/フォールバック)"),
                        {std::to_string(from), std::to_string(to)});
    return withArgs(uiText("monitor", "帯域拡大 %1→%2MHz"), {std::to_string(from), std::to_string(to)});
}

namespace {

// Channel and width compared with the previous in-range update. A width of 0
// (not known) neither raises an event nor counts as a change, but it is stored,
// so the next known width is compared with nothing.
void changeCheck(MonitorSlot& s, int32_t c, int32_t w, std::vector<MonitorEvent>& events) {
    // E.g. lastChannel 36 and c 44 raise "ch移動 36→44"; no move is raised while lastChannel is
    // below 0.
    if (s.lastChannel >= 0 && c != s.lastChannel) events.push_back({s.bssid, channelMoveText(s.lastChannel, c)});
    if (s.lastWidth >= 1 && w >= 1 && w != s.lastWidth) events.push_back({s.bssid, widthChangeText(s.lastWidth, w)});
    s.lastChannel = c;
    s.lastWidth = w;
}

}  // namespace

std::vector<MonitorEvent> MonitorSlots::refresh(const std::vector<MonitorTargetSample>& targets) {
    std::vector<MonitorEvent> events;
    // Samples past 16 are ignored; slots past count keep their contents but are not in use.
    const int32_t count = static_cast<int32_t>(std::min<size_t>(targets.size(), kMonitorSlots));
    targetCount_ = count;
    for (int32_t i = 0; i < count; ++i) {
        const MonitorTargetSample& t = targets[static_cast<size_t>(i)];
        MonitorSlot& s = slots_[static_cast<size_t>(i)];
        bool wasIn = s.inRange;
        if (t.bssid != s.bssid) {
            s.reset(t.bssid);
            // A new target counts as out of range before this sample, so nothing is compared with
            // the old target's state.
            wasIn = false;
        }
        if (t.inRange) {
            s.ssid = t.ssid;
            s.ch = t.ch;
            s.rssi = t.rssi;
            s.width = t.width;
            s.band = t.band;
            s.span = t.span;
            s.apUtilisationPercent = t.apUtilisationPercent;
            s.inRange = true;
            // In range without a reading adds the gap marker.
            s.rssiHistory.add(t.rssi.value_or(kOutOfRangeSample));
            // Back-in-range needs an earlier sample in the history, so a new target's first
            // in-range update raises nothing; an out then in update gives size 2 with wasIn false.
            if (s.rssiHistory.size() > 1 && !wasIn) events.push_back({s.bssid, uiText("monitor", kBackInRangeText)});
            changeCheck(s, t.ch, t.width, events);
        } else {
            s.inRange = false;
            s.rssiHistory.add(kOutOfRangeSample);
            // Only the in-to-out step counts and raises an event; staying out adds gap samples
            // only.
            if (wasIn) {
                ++s.outCount;
                events.push_back({s.bssid, outOfRangeText(s.outCount)});
            }
        }
    }
    return events;
}

}  // namespace nimbrela
