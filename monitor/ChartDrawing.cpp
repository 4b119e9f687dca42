#include "monitor/ChartDrawing.h"

#include <QRect>

#include <algorithm>
#include <string>
#include <vector>

#include "monitor/ChannelBusyBars.h"
#include "monitor/ChannelChart.h"
#include "monitor/ChartLabels.h"
#include "monitor/GraphStrokes.h"
#include "monitor/PanelCanvas.h"
#include "monitor/PanelColors.h"
#include "common/GraphLabels.h"
#include "ui/Canvas.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

using namespace panel;

// The tops of the channel numbers over the drawn bumps by legend row, -1 for
// a bump without one: the hovered bump's number chooses its place first.
std::vector<int> bumpLabelTops(Canvas& c, const std::vector<BandAp>& table, const std::vector<int>& view,
                               const BandAxis& axis, const PlotRect& p, int hoveredRow, const ChartSelection& sel) {
    const int n = static_cast<int>(view.size());
    std::vector<int> order;
    if (hoveredRow >= 0 && hoveredRow < n) order.push_back(hoveredRow);
    for (int l = 0; l < n; ++l)
        if (l != hoveredRow) order.push_back(l);
    std::vector<PeakLabel> labels;
    std::vector<int> rows;
    for (int l : order) {
        const BandAp& e = table[static_cast<size_t>(view[static_cast<size_t>(l)])];
        // Only shown entries with a reading have a bump.
        if (!sel.shown(e.bssid) || !e.rssi) continue;
        const std::string text = std::to_string(e.ch);
        labels.push_back({e.ch, channelX(e.ch, axis, p) - c.textHeight() / 2,
                          p.top + p.height - bumpPeak(*e.rssi, p) - c.textHeight() + 1, c.textWidth(text),
                          c.textHeight()});
        rows.push_back(l);
    }
    const std::vector<int> placed = peakLabelTops(labels, 0);
    std::vector<int> tops(static_cast<size_t>(n), -1);
    for (size_t i = 0; i < rows.size(); ++i) tops[static_cast<size_t>(rows[i])] = placed[i];
    return tops;
}

// The busy bars, drawn before the bumps so that the bumps stand over them.
void drawBusyBars(Canvas& c, const std::vector<BusyBar>& bars, const PlotRect& p) {
    constexpr Rgb kBar{214, 226, 240};
    for (const BusyBar& b : bars) c.fillRect(b.left + 1, b.top, b.right, p.top + p.height, kBar);
}

// The figures of the busy bars and the caption that says what they are,
// drawn after the bumps' numbers: each over its bar (the measured share, what
// the APs say above it), left out where it would run into a text already there.
void drawBusyTexts(Canvas& c, const std::vector<BusyBar>& bars, const PlotRect& p, std::vector<QRect> taken) {
    constexpr Rgb kMeasuredText{48, 88, 150};
    const auto place = [&](int left, int top, const std::string& text, Rgb colour) {
        const QRect box(left, top, c.textWidth(text), c.textHeight());
        const bool free = std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(box); });
        const bool inside = top >= p.top && box.left() >= p.left && box.right() < p.left + p.width;
        if (!free || !inside) return;
        c.drawText(left, top, text, colour);
        taken.push_back(box.adjusted(-2, 0, 2, 0));  // a little room between neighbours
    };
    if (!bars.empty()) place(p.left + 4, p.top + 2, uiText("monitor", kBusyBarsCaption), kLabelText);
    for (const BusyBar& b : bars) {
        const int middle = (b.left + b.right) / 2;
        const int y = b.top - c.textHeight();
        place(middle - c.textWidth(b.measured) / 2, y, b.measured, kMeasuredText);
        if (!b.claimed.empty()) place(middle - c.textWidth(b.claimed) / 2, y - c.textHeight(), b.claimed, kHeaderText);
    }
}

// The ticks under the plot and the channel numbers that have room; returns
// where the "ch" caption goes among them (drawn last, over the bumps).
int drawChannelAxis(Canvas& c, const BandAxis& axis, const PlotRect& p) {
    const int half = c.textHeight() / 2;  // numbers stand about centred on their ticks
    const int base = p.top + p.height;
    std::vector<std::string> chTexts;
    std::vector<AxisSpan> chSpans;
    for (int ch = axis.first; ch <= axis.last; ch += axis.step) {
        const int x = channelX(ch, axis, p);
        c.drawLine(x, base, x, base + 3, kTickLine);
        chTexts.push_back(std::to_string(ch));
        chSpans.push_back({x - half, x - half + c.textWidth(chTexts.back())});
    }
    const std::vector<bool> chShown = axisLabelsShown(chSpans);
    const int captionX = axisCaptionLeft(chSpans, chShown, c.textWidth("ch"), p.left + p.width / 2 - 20,
                                         kGraphLabelInset, p.left + p.width);
    for (size_t i = 0; i < chTexts.size(); ++i)
        if (chShown[i]) c.drawText(chSpans[i].left, base + 3, chTexts[i], kEmptyText);
    return captionX;
}

}  // namespace

Legend drawChannelOccupancy(Canvas& c, const std::vector<BandAp>& table, int32_t targetCount, const GraphState& state) {
    static const ChartSelection kNoSelection;
    const ChartSelection& sel = state.chartSelection ? *state.chartSelection : kNoSelection;
    const PanelText text = panelText(c);
    const int half = c.textHeight() / 2;  // numbers stand about centred on their ticks
    const PlotRect p = chartPlot(c.width(), c.height(), text);
    const BandAxis axis = bandAxis(state.band);
    const int hoveredRow = state.hoveredRow;

    c.clear(kWhite);
    c.setBold(false);
    drawPlotFrame(c, p, kPlotFrame);
    drawLevelGrid(c, p, kGraphLabelInset, kOverlayGrid, 0, c.height());
    const int captionX = drawChannelAxis(c, axis, p);

    const std::vector<int> view = chartView(table, state.band);
    const std::vector<BusyBar> bars =
        state.channelBusy ? busyBars(*state.channelBusy, table, view, state.band, axis, p) : std::vector<BusyBar>{};
    drawBusyBars(c, bars, p);
    std::vector<QRect> texts;  // what is written in the plot, for the bars' figures to keep clear of
    if (view.empty()) {
        const std::string_view empty = state.emptyText.empty() ? chartEmptyText(targetCount) : state.emptyText;
        c.drawText(p.left + 8, p.top + 8, empty, kEmptyText);
        texts.emplace_back(p.left + 8, p.top + 8, c.textWidth(empty), c.textHeight());
    }

    // The numbers over the bumps, the hovered one choosing its place first.
    const int n = static_cast<int>(view.size());
    const std::vector<int> labelTops = bumpLabelTops(c, table, view, axis, p, hoveredRow, sel);

    auto drawBump = [&](int l) {
        const BandAp& e = table[static_cast<size_t>(view[static_cast<size_t>(l)])];
        if (!sel.shown(e.bssid)) return;
        const std::vector<Point> pts = bumpPoints(e, axis, p);
        if (pts.empty()) return;
        const Rgb color = hoveredRow >= 0 && l != hoveredRow ? fadeColor(graphColor(l)) : graphColor(l);
        for (size_t i = 1; i < pts.size(); ++i) {
            c.drawLine(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, color);
            if (l == hoveredRow) {
                c.drawLine(pts[i - 1].x, pts[i - 1].y - 1, pts[i].x, pts[i].y - 1, color);
                c.drawLine(pts[i - 1].x, pts[i - 1].y + 1, pts[i].x, pts[i].y + 1, color);
            }
        }
        if (const auto mark = primaryMark(e, axis, p))
            c.drawLine(mark->first.x, mark->first.y, mark->second.x, mark->second.y, color);
        const int top = labelTops[static_cast<size_t>(l)];
        if (top < 0) return;
        const std::string number = std::to_string(e.ch);
        c.drawText(channelX(e.ch, axis, p) - half, top, number, color);
        texts.emplace_back(channelX(e.ch, axis, p) - half, top, c.textWidth(number), c.textHeight());
    };
    for (int l = 0; l < n; ++l)
        if (l != hoveredRow) drawBump(l);
    if (hoveredRow >= 0 && hoveredRow < n) drawBump(hoveredRow);
    drawBusyTexts(c, bars, p, std::move(texts));

    c.drawText(captionX, p.top + p.height + 3, "ch", kHeaderText);

    const Legend legend = chartLegend(c.width(), c.height(), n, state.legendScrolled, text);
    const int limit = legendTextLimit(c.width(), text);
    for (int k = legend.first; k < legend.first + legend.rowsDrawn; ++k) {
        const BandAp& e = table[static_cast<size_t>(view[static_cast<size_t>(k)])];
        const bool shown = sel.shown(e.bssid);
        const bool hovered = k == hoveredRow;
        drawLegendRow(c, legend, p, k, chartLegendText(e, sel.marked(e.bssid)), limit,
                      {hovered, hovered && shown, shown ? graphColor(k) : kHiddenEntry, shown ? kBlack : kLabelText},
                      text);
    }
    return legend;
}

}  // namespace nimbrela
