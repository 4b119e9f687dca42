/*
 * Renders the monitor's graph panel in one of three modes chosen by drawGraph: the channel chart
 * built from the slots, an overlay of every target's curve with a legend, or a grid of small
 * per-target graphs. Each draw starts from a cleared white canvas. The overlay and the chart
 * return the legend they drew; the small grid and the no-target case return an empty Legend. While
 * a row is hovered, the overlay paints that curve last over faded others.
 */
#include "monitor/GraphDrawing.h"

#include <algorithm>
#include <string>

#include "monitor/ChartDrawing.h"
#include "monitor/ChannelChart.h"
#include "monitor/GraphStrokes.h"
#include "monitor/HistoryGraph.h"
#include "monitor/PanelCanvas.h"
#include "monitor/PanelColors.h"
#include "common/GraphLabels.h"
#include "common/SignalText.h"
#include "ui/Canvas.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

using namespace panel;

// A small graph's title: the SSID, the BSSID and the signal, each shortened
// to share the line. Where even the shortened ones leave the signal no room,
// the SSID and then the BSSID are left out (their tooltips keep them).
void drawSmallTitle(Canvas& c, const MonitorSlot& s, const Cell& cell) {
    // An out-of-range target shows a text instead of a dBm value, drawn in the out-of-range
    // colour.
    const std::string signal = s.inRange ? dbmText(s.rssi) : std::string(uiText("monitor", "圏外"));
    const int signalWidth = c.textWidth(signal);
    const int right = cell.x + cell.width - 4;
    const QRect box(cell.x, cell.y, cell.width, cell.height);
    const std::string ssid = s.ssid + " ";
    const int y = cell.y + 1;
    struct Title {
        int ssidLimit, bx, bssidLimit, rx;
    };
    auto titleWith = [&](bool withSsid, bool withBssid) {
        Title t{};
        // ssidLimit reserves room for the whole BSSID, the signal and three 4-pixel gaps, so the
        // SSID is the first text to shrink.
        t.ssidLimit = right - (cell.x + 4) - 4 - c.textWidth(s.bssid) - 4 - signalWidth;
        // The 8 is the 4-pixel inset where the SSID starts plus a 4-pixel gap after its fitted
        // text.
        t.bx = withSsid ? cell.x + 8 + c.textWidth(c.fit(ssid, t.ssidLimit)) : cell.x + 4;
        t.bssidLimit = right - t.bx - 4 - signalWidth;
        // rx follows the possibly shortened BSSID; without the BSSID the signal starts where the
        // BSSID would have.
        t.rx = withBssid ? t.bx + c.textWidth(c.fit(s.bssid, t.bssidLimit)) + 4 : t.bx;
        return t;
    };
    bool withSsid = true, withBssid = true;
    Title t = titleWith(true, true);
    // For example, with right at 200 and a 40-pixel signal, rx must be at most 160; past that the
    // SSID is dropped and the places are computed again.
    if (t.rx + signalWidth > right) {
        withSsid = false;
        t = titleWith(false, true);
    }
    if (t.rx + signalWidth > right) {
        withBssid = false;
        t = titleWith(false, false);
    }
    if (withSsid) c.drawFitted(cell.x + 4, y, ssid, t.ssidLimit, s.inRange ? kBlack : kOutText, box);
    if (withBssid) c.drawFitted(t.bx, y, s.bssid, t.bssidLimit, kBssidText, box);
    // The signal is always drawn, limited to whatever width is left up to right.
    c.drawFitted(t.rx, y, signal, right - t.rx, s.inRange ? kBlack : kOutText, box);
}

// Under the plot: "古" at its left, "最新" at its right and the count between,
// each left out where it would run into the one beside it.
void drawSmallBottomLine(Canvas& c, const MonitorSlot& s, const PlotRect& p) {
    const int ty = p.top + p.height + 1;
    const std::string_view oldest = uiText("monitor", "古");
    const std::string_view newest = uiText("monitor", "最新");
    const int oldestRight = p.left + c.textWidth(oldest);
    const int newestLeft = p.left + p.width - c.textWidth(newest);
    c.drawText(newestLeft, ty, newest, kLabelText);
    // 最新 is always drawn, and 古 only with at least 2 pixels between the two.
    if (oldestRight + 2 <= newestLeft) c.drawText(p.left, ty, oldest, kLabelText);
    const std::string count = withArgs(uiText("monitor", "%1回"), {std::to_string(s.rssiHistory.size())});
    // The count is centred under the plot and needs 2 pixels clear of both neighbours' edges.
    const int countLeft = p.left + (p.width - c.textWidth(count)) / 2;
    if (countLeft >= oldestRight + 2 && countLeft + c.textWidth(count) + 2 <= newestLeft)
        c.drawText(countLeft, ty, count, kLabelText);
}

void drawSmallGraphs(Canvas& c, const MonitorSlots& targets, int firstRow) {
    const PanelText text = panelText(c);
    const SmallGrid g = smallGrid(targets.targetCount(), c.width(), c.height(), text);
    for (int t = 0; t < targets.targetCount(); ++t) {
        const MonitorSlot& s = targets.slot(t);
        const Cell cell = smallCell(g, t, firstRow);
        // Only whole cells; the others are reached by scrolling.
        if (cell.y < 0 || cell.y + cell.height > c.height()) continue;
        const PlotRect p = smallPlot(cell, text);
        // The fill comes before the outline so the rule stays visible; in-range and out-of-range
        // cells get different backgrounds.
        c.fillRect(cell.x, cell.y, cell.x + cell.width, cell.y + cell.height, s.inRange ? kSmallInBack : kSmallOutBack);
        c.drawRect(cell.x, cell.y, cell.x + cell.width, cell.y + cell.height, kRule);

        drawSmallTitle(c, s, cell);

        // Here the last two arguments are the title's bottom and the cell's bottom, where the
        // overlay passes 0 and the whole canvas height.
        drawLevelGrid(c, p, cell.x + 2, kSmallGrid, cell.y + 1 + c.textHeight(), cell.y + cell.height);
        drawPlotFrame(c, p, kPlotFrame);
        drawSmallBottomLine(c, s, p);
        drawCurve(c, s, p, kSmallCurve, false);
    }
}

Legend drawOverlay(Canvas& c, const MonitorSlots& targets, int hoveredRow, int legendScrolled) {
    const PanelText text = panelText(c);
    const PlotRect p = overlayPlot(c.width(), c.height(), text);
    drawPlotFrame(c, p, kPlotFrame);
    drawLevelGrid(c, p, kGraphLabelInset, kOverlayGrid, 0, c.height());
    const int ty = p.top + p.height + 1;
    c.drawText(p.left, ty, uiText("monitor", "古"), kLabelText);
    c.drawText(p.left + p.width - c.textWidth(uiText("monitor", "最新")), ty, uiText("monitor", "最新"), kLabelText);

    const int n = targets.targetCount();
    for (int k = 0; k < n; ++k) {
        // The hovered curve is skipped here and drawn after the loop, so it lies over all the
        // others.
        if (k == hoveredRow) continue;
        const Rgb color = hoveredRow >= 0 ? fadeColor(graphColor(k)) : graphColor(k);
        drawCurve(c, targets.slot(k), p, color, false);
    }
    // The bounds test ignores a hoveredRow beyond the targets; this is the only drawCurve call in
    // the file that passes true.
    if (hoveredRow >= 0 && hoveredRow < n) drawCurve(c, targets.slot(hoveredRow), p, graphColor(hoveredRow), true);

    const Legend legend = overlayLegend(c.width(), c.height(), n, legendScrolled, text);
    const int limit = legendTextLimit(c.width(), text);
    // Only the rows the legend reports as fitting are drawn, starting from its first scrolled row.
    for (int k = legend.first; k < legend.first + legend.rowsDrawn; ++k) {
        const MonitorSlot& s = targets.slot(k);
        const bool hovered = k == hoveredRow;
        drawLegendRow(c, legend, p, k, overlayLegendText(s), limit,
                      {hovered, hovered, graphColor(k), s.inRange ? kBlack : kOutText}, text);
    }
    return legend;
}

}  // namespace

Legend drawGraph(Canvas& c, const MonitorSlots& targets, const GraphState& state) {
    c.clear(kWhite);
    c.setBold(false);
    // The chart mode is tested first, so it draws even with no targets and picks its own empty
    // text from targetCount.
    if (state.mode == kChannelOccupancy)
        return drawChannelOccupancy(c, chartTableFromSlots(targets), targets.targetCount(), state);
    if (targets.targetCount() < 1) {
        c.drawText(8, 8, uiText("monitor", "(モニタ対象なし)"), kEmptyText);
        return Legend{};
    }
    if (state.mode == kOverlay) return drawOverlay(c, targets, state.hoveredRow, state.legendScrolled);
    // A negative firstCellRow is raised to 0 before the cells are placed.
    drawSmallGraphs(c, targets, std::max(state.firstCellRow, 0));
    return Legend{};
}

}  // namespace nimbrela
