#pragma once

// The legend right of the overlay (mode 1) and of the channel-occupancy chart
// (mode 2): its box, the rows that fit, how far it is scrolled, the row under
// the mouse, and the overlay's row texts.

#include <algorithm>
#include <string>
#include <string_view>

#include "monitor/GraphPlot.h"
#include "monitor/MonitorSlots.h"
#include "monitor/PanelText.h"

namespace nimbrela {

struct Legend {
    int left = 0;
    int right = 0;
    int top = 0;
    int rowHeight = 14;
    int rowsDrawn = 0;  // rows drawn at the last drawing
    int first = 0;      // the entry in the first row: the legend is scrolled when not all rows fit
    int entries = 0;    // the entries, drawn or scrolled away
};
// The legend box right of `plot` in a graph `areaWidth` pixels wide: its
// swatches, then its texts from textLeft, at most textLimit wide.
Legend legendBox(const PlotRect& plot, int areaWidth, int top, const PanelText& t = {});
inline int legendTextLeft(const PlotRect& plot) { return plot.left + plot.width + 32; }
// Rows drawn for `entries` entries: the first always, then one more while the
// next row's y (top + `rowHeight` per row) stays at most `lastRowY`.
int legendRowCount(int entries, int top, int lastRowY, int rowHeight = 14);
// The entry in the first of `rows` rows when the legend is scrolled down by
// `scrolled` rows: at most so far that the last row shows the last entry.
int legendFirstRow(int entries, int rows, int scrolled);
// Entries beyond the drawn rows, reached by scrolling.
inline int legendRowsHidden(const Legend& legend) { return std::max(legend.entries - legend.rowsDrawn, 0); }
// The entry of the legend row under a point, -1 outside the box or below the drawn rows.
int legendHit(const Legend& legend, int x, int y);
// The legends of the overlay and of the chart in a graph of `areaWidth` ×
// `areaHeight` pixels, for `entries` entries, scrolled down by `scrolled` rows.
Legend overlayLegend(int areaWidth, int areaHeight, int entries, int scrolled, const PanelText& t = {});
Legend chartLegend(int areaWidth, int areaHeight, int entries, int scrolled, const PanelText& t = {});

// "(no SSID)" for an empty SSID.
std::string legendSsid(std::string_view ssid);
// Mode 1: SSID + " " + BSSID + " -61dBm" or " 圏外".
std::string overlayLegendText(const MonitorSlot& slot);

}  // namespace nimbrela
