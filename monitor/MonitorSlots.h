#pragma once

// The monitor window's per-target state: 16 slots, one per target of the scan
// window's list (slot i belongs to target i), each with the latest values, a
// window of the last 120 RSSI samples and the in-range bookkeeping that raises
// the out-of-range, return, channel and width events. Plain data, no window.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/RecentValues.h"
#include "common/WindowPeers.h"
#include "base/UiText.h"

namespace nimbrela {

inline constexpr int kMonitorSlots = 16;
inline constexpr int kMonitorHistoryLength = 120;
// The sample of an absent AP, and of one heard without a reading: a gap in
// the curve. An RSSI is never positive.
inline constexpr int32_t kOutOfRangeSample = 1;

struct MonitorSlot {
    std::string bssid;  // "" before first use
    std::string ssid;   // at the latest scan that found the AP
    int32_t ch = 0;
    std::optional<int32_t> rssi;  // dBm at the latest scan that found the AP; nullopt without a reading
    int32_t width = 0;
    Band band = Band::Unknown;  // at the latest scan that found the AP
    bool inRange = false;
    ChannelSpan span;  // at the latest scan that found the AP
    int32_t apUtilisationPercent = -1;  // its BSS Load figure at the latest scan that found it
    int32_t lastChannel = 0;                                   // channel at the previous in-range update, -1 = none yet
    int32_t lastWidth = 0;                                     // width at the previous in-range update, -1 = none yet
    RecentValues<int32_t, kMonitorHistoryLength> rssiHistory;  // RSSI or kOutOfRangeSample, oldest first
    int32_t outCount = 0;                                      // in-range -> out-of-range transitions

    // Starts the slot afresh for another target.
    void reset(const std::string& newBssid);
};

// One event raised by an update, for the event list.
struct MonitorEvent {
    std::string bssid;
    std::string text;
    bool operator==(const MonitorEvent&) const = default;
};

// "圏内復帰", "圏外検出 (累計2回)", "ch移動 36→44", "帯域縮小 80→40MHz (干渉/フォールバック)",
// "帯域拡大 40→80MHz".
inline constexpr const char* kBackInRangeText = UI_TEXT_NOOP("monitor", "圏内復帰");
std::string outOfRangeText(int32_t outCount);
std::string channelMoveText(int32_t from, int32_t to);
std::string widthChangeText(int32_t from, int32_t to);

class MonitorSlots {
public:
    const std::array<MonitorSlot, kMonitorSlots>& all() const { return slots_; }
    const MonitorSlot& slot(int i) const { return slots_[static_cast<size_t>(i)]; }
    // Slots in use at the latest update, 0..16.
    int32_t targetCount() const { return targetCount_; }

    // One update: one sample for every target in use. targetCount becomes the
    // number of samples given, at most 16. Returns the events in the order
    // they were raised.
    std::vector<MonitorEvent> refresh(const std::vector<MonitorTargetSample>& targets);

    // No targets left: the slots keep their contents but none is in use.
    void clearTargets() { targetCount_ = 0; }

private:
    std::array<MonitorSlot, kMonitorSlots> slots_{};
    int32_t targetCount_ = 0;
};

}  // namespace nimbrela
