#include "monitor/PanelText.h"

#include <algorithm>

namespace nimbrela {

namespace {

constexpr int kColumnGap = 8;   // between a column's widest text and the next column
constexpr int kLeastSsid = 40;  // the SSID column never gives up more
constexpr int kListInset = 4;   // the texts keep this far from the list's sides
constexpr int kSsidGap = 6;     // between the SSID's room and the BSSID
constexpr int kLegendLimit = 220;
constexpr int kLegendExtra = 46;  // the swatch before the text and the room after it

}  // namespace

int targetListRowAt(int y, int32_t targetCount, int firstRow, const PanelText& t) {
    const int top = targetListRowTop(0, t);
    if (y < top) return -1;
    const int row = (y - top) / std::max(targetListRowHeight(t), 1) + std::max(firstRow, 0);
    return row < targetCount ? row : -1;
}

int targetListRowsShown(int heightPx, const PanelText& t) {
    return std::max((heightPx - targetListRowTop(0, t)) / std::max(targetListRowHeight(t), 1), 1);
}

TargetListColumns targetListColumns(const TargetListNeeds& needs, int width, const PanelText& t) {
    const TargetListColumns designed;
    TargetListColumns c;
    c.bssid = t.scaled(designed.bssid);
    c.ch = std::max(t.scaled(designed.ch), c.bssid + needs.bssid + kColumnGap);
    c.rssi = std::max(t.scaled(designed.rssi), c.ch + needs.ch + kColumnGap);
    c.state = std::max(t.scaled(designed.state), c.rssi + needs.rssi + kColumnGap);
    if (c.state + needs.state > width - kListInset) {
        // Too wide: the columns after the SSID close up against the right side.
        const int span = needs.bssid + kColumnGap + needs.ch + kColumnGap + needs.rssi + kColumnGap + needs.state;
        c.bssid = std::max(kListInset + kLeastSsid + kSsidGap, std::min(c.bssid, width - kListInset - span));
        c.ch = c.bssid + needs.bssid + kColumnGap;
        c.rssi = c.ch + needs.ch + kColumnGap;
        c.state = c.rssi + needs.rssi + kColumnGap;
    }
    c.ssidWidth = c.bssid - kSsidGap - c.ssid;
    return c;
}

int legendTextLimit(int areaWidth, const PanelText& t) {
    return std::max(kLegendLimit, std::min(t.scaled(kLegendLimit), areaWidth / 2 - kLegendExtra));
}

}  // namespace nimbrela
