/*
 * Lays out the legend right of the overlay and the channel chart: legendBox places the box beside
 * a plot, legendRowCount and legendFirstRow decide how many rows fit and which entry the first row
 * shows, and legendHit maps a point back to an entry. overlayLegend and chartLegend run these in
 * that order on their own plot, and overlayLegendText writes an overlay row.
 */
#include "monitor/GraphLegend.h"

#include "monitor/ChannelChart.h"
#include "monitor/HistoryGraph.h"
#include "common/SignalText.h"
#include "base/UiText.h"

namespace nimbrela {

Legend legendBox(const PlotRect& plot, int areaWidth, int top, const PanelText& t) {
    Legend l;
    l.left = plot.left + plot.width + 4;
    l.right = legendTextLeft(plot) + legendTextLimit(areaWidth, t) + 8;
    l.top = top;
    l.rowHeight = t.grown(14);
    l.rowsDrawn = 0;
    return l;
}

int legendRowCount(int entries, int top, int lastRowY, int rowHeight) {
    int rows = 0;
    int y = top;
    for (int k = 0; k < entries; ++k) {
        ++rows;
        y += rowHeight;
        // A row counts while its top is at most lastRowY: top 8, height 14, lastRowY 40 gives 3
        // rows.
        if (y > lastRowY) break;
    }
    return rows;
}

// 10 entries in 3 rows scrolled by 9 gives first entry 7.
int legendFirstRow(int entries, int rows, int scrolled) { return std::clamp(scrolled, 0, std::max(entries - rows, 0)); }

int legendHit(const Legend& legend, int x, int y) {
    if (x < legend.left || x > legend.right || y < legend.top) return -1;
    const int row = (y - legend.top) / std::max(legend.rowHeight, 1);
    // Rows past rowsDrawn miss, so no bottom test is needed above.
    return row < legend.rowsDrawn ? legend.first + row : -1;
}

namespace {

// The legend right of `plot`, its rows down to `lastRowY`.
Legend scrolledLegend(const PlotRect& plot, int areaWidth, int top, int lastRowY, int entries, int scrolled,
                      const PanelText& t) {
    Legend l = legendBox(plot, areaWidth, top, t);
    l.entries = std::max(entries, 0);
    // Rows are counted first, because legendFirstRow limits the scroll by them.
    l.rowsDrawn = legendRowCount(l.entries, l.top, lastRowY, l.rowHeight);
    l.first = legendFirstRow(l.entries, l.rowsDrawn, scrolled);
    return l;
}

}  // namespace

Legend overlayLegend(int areaWidth, int areaHeight, int entries, int scrolled, const PanelText& t) {
    const PlotRect p = overlayPlot(areaWidth, areaHeight, t);
    return scrolledLegend(p, areaWidth, 8, p.height - 4, entries, scrolled, t);
}

Legend chartLegend(int areaWidth, int areaHeight, int entries, int scrolled, const PanelText& t) {
    const PlotRect p = chartPlot(areaWidth, areaHeight, t);
    return scrolledLegend(p, areaWidth, 10, p.height - 2, entries, scrolled, t);
}

std::string legendSsid(std::string_view ssid) { return ssid.empty() ? std::string("(no SSID)") : std::string(ssid); }

std::string overlayLegendText(const MonitorSlot& s) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about the chained '+'.
    std::string t = legendSsid(s.ssid);
    t += ' ';
    t += s.bssid;
    if (s.inRange) {
        t += ' ';
        t += dbmText(s.rssi);
    } else {
        // The out-of-range text carries its own leading space.
        t += uiText("monitor", " 圏外");
    }
    return t;
}

}  // namespace nimbrela
