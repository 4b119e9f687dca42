/*
 * Renders the target list and the event list onto a Canvas. drawTargetList first measures the
 * texts of every slot in use to get column widths from targetListColumns, then clears, draws the
 * header band and as many whole rows as fit from firstRow. drawEventList starts at
 * firstVisibleEvent so the newest lines end at the bottom. Row heights and steps come from the
 * PanelText of the canvas's font.
 */
#include "monitor/MonitorDrawing.h"

#include <algorithm>
#include <string>

#include "monitor/PanelCanvas.h"
#include "monitor/PanelColors.h"
#include "common/SignalText.h"
#include "ui/Canvas.h"
#include "base/UiText.h"

namespace nimbrela {

using namespace panel;

void drawTargetList(Canvas& c, const MonitorSlots& targets, int firstRow) {
    const int w = c.width();
    const PanelText text = panelText(c);
    const std::string_view stateHeader = uiText("monitor", "状態");
    const std::string_view inRange = uiText("monitor", "圏内");
    const std::string_view outOfRange = uiText("monitor", "圏外!");
    // The columns make room for every target's texts, so they stay put while the list scrolls.
    TargetListNeeds needs{c.textWidth("BSSID"), c.textWidth("CH"), std::max(c.textWidth("RSSI"), c.textWidth("--")),
                          std::max({c.textWidth(stateHeader), c.textWidth(inRange), c.textWidth(outOfRange)})};
    for (int g = 0; g < targets.targetCount(); ++g) {
        const MonitorSlot& s = targets.slot(g);
        needs.bssid = std::max(needs.bssid, c.textWidth(s.bssid));
        needs.ch = std::max(needs.ch, c.textWidth(std::to_string(s.ch)));
        // An out-of-range row shows "--", so only in-range readings can widen the RSSI column.
        if (s.inRange) needs.rssi = std::max(needs.rssi, c.textWidth(dbmText(s.rssi)));
    }
    const TargetListColumns col = targetListColumns(needs, w, text);

    c.clear(kWhite);
    const int header = targetListHeaderHeight(text);
    c.fillRect(0, 0, w, header, kHeaderBand);
    c.drawText(col.ssid, 1, "SSID", kHeaderText);
    c.drawText(col.bssid, 1, "BSSID", kHeaderText);
    c.drawText(col.ch, 1, "CH", kHeaderText);
    c.drawText(col.rssi, 1, "RSSI", kHeaderText);
    c.drawText(col.state, 1, stateHeader, kHeaderText);
    c.drawLine(0, header, w, header, kRule);
    // A negative firstRow counts as 0.
    const int first = std::max(firstRow, 0);
    const int rowHeight = targetListRowHeight(text);
    for (int g = first; g < targets.targetCount(); ++g) {
        const MonitorSlot& s = targets.slot(g);
        // The row index is relative to the first shown slot, so the first shown row sits right
        // below the header.
        const int top = targetListRowTop(g - first, text);
        if (top + rowHeight > c.height()) break;  // only whole rows; the rest are reached by scrolling
        const int y = top + 2;
        // The out-of-range band wins over the odd-row stripe; stripes follow the slot index g, not
        // the screen row, so a slot keeps its stripe while the list scrolls.
        if (!s.inRange) c.fillRect(0, top, w, top + rowHeight, kOutRow);
        else if (g % 2 == 1) c.fillRect(0, top, w, top + rowHeight, kOddRow);
        c.drawFitted(col.ssid, y, s.ssid, col.ssidWidth, kBlack);
        c.drawText(col.bssid, y, s.bssid, kBssidText);
        c.drawText(col.ch, y, std::to_string(s.ch), kBlack);
        if (s.inRange) {
            c.drawText(col.rssi, y, dbmText(s.rssi), kBlack);
            c.drawText(col.state, y, inRange, kInRangeText);
        } else {
            c.drawText(col.rssi, y, "--", kBlack);
            c.drawText(col.state, y, outOfRange, kOutText);
        }
    }
}

void drawEventList(Canvas& c, const EventList& events) {
    c.clear(kEventBack);
    c.drawText(4, 2, uiText("monitor", "== イベントログ (圏外/復帰) =="), kHeaderText);
    const PanelText text = panelText(c);
    // firstVisibleEvent picks the start from the count and the area's height; the loop then runs
    // to the last event.
    const int first = firstVisibleEvent(events.eventCount(), c.height(), text);
    int y = eventLineTop(text);
    // A line longer than the area is shortened; its tooltip shows it whole.
    for (int i = first; i < events.eventCount(); ++i) {
        // Text starts at x 6 and is fitted to the width minus 10.
        c.drawFitted(6, y, events.lines()[static_cast<size_t>(i)], c.width() - 10, kBlack);
        y += eventLineStep(text);
    }
}

}  // namespace nimbrela
