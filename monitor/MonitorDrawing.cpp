#include "monitor/MonitorDrawing.h"

#include <algorithm>

#include "common/GraphLabels.h"
#include "ui/Canvas.h"
#include "ui/Surface.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

// The window font's size the panels were designed at.
constexpr double kDesignPointSize = 9.0;

constexpr Rgb kHeaderBand{232, 232, 232};
constexpr Rgb kHeaderText{96, 96, 96};
constexpr Rgb kRule{192, 192, 192};
constexpr Rgb kPlotFrame{208, 208, 208};
constexpr Rgb kLabelText{160, 160, 160};
constexpr Rgb kOverlayGrid{238, 238, 238};
constexpr Rgb kSmallGrid{232, 232, 232};
constexpr Rgb kEmptyText{144, 144, 144};
constexpr Rgb kBssidText{0, 0, 192};
constexpr Rgb kInRangeText{0, 128, 0};
constexpr Rgb kOutText{192, 0, 0};
constexpr Rgb kOutRow{255, 192, 192};
constexpr Rgb kOddRow{247, 247, 247};
constexpr Rgb kLegendHover{240, 240, 240};
constexpr Rgb kSmallInBack{248, 255, 248};
constexpr Rgb kSmallOutBack{255, 240, 240};
constexpr Rgb kSmallCurve{0, 128, 192};
constexpr Rgb kHiddenEntry{200, 200, 200};
constexpr Rgb kTickLine{176, 176, 176};
constexpr Rgb kEventBack{240, 248, 248};

// Plot frames and cell outlines include their right and bottom corners, so
// the curve's last point lies on the frame.
void frame(Canvas& c, const PlotRect& p, Rgb color) {
    c.drawRect(p.left, p.top, p.left + p.width + 1, p.top + p.height + 1, color);
}

// Grid lines with their level labels between `labelTop` and `labelBottom`.
void levelGrid(Canvas& c, const PlotRect& p, int labelX, Rgb lineColor, int labelTop, int labelBottom) {
    const std::vector<int> tops = levelLabelTops(p, c.textHeight(), labelTop, labelBottom);
    for (size_t i = 0; i < kGraphLevels.size(); ++i) {
        const int y = levelY(kGraphLevels[i], p);
        c.drawLine(p.left, y, p.left + p.width, y, lineColor);
        if (tops[i] >= 0) c.drawText(labelX, tops[i], std::to_string(kGraphLevels[i]), kLabelText);
    }
}

void drawCurve(Canvas& c, const MonitorSlot& s, const PlotRect& p, Rgb color, bool thick) {
    for (const Segment& seg : curveSegments(s, p)) {
        c.drawLine(seg.x1, seg.y1, seg.x2, seg.y2, color);
        if (thick) {
            c.drawLine(seg.x1, seg.y1 - 1, seg.x2, seg.y2 - 1, color);
            c.drawLine(seg.x1, seg.y1 + 1, seg.x2, seg.y2 + 1, color);
        }
    }
}

// A legend row's swatch from x1 to x2, thicker when it is hovered.
void drawSwatch(Canvas& c, int x1, int x2, int rowTop, Rgb color, bool thick) {
    const int y = rowTop + c.textHeight() / 2 - 2;
    c.drawLine(x1, y, x2, y, color);
    c.drawLine(x1, y + 1, x2, y + 1, color);
    if (thick) {
        c.drawLine(x1, y - 1, x2, y - 1, color);
        c.drawLine(x1, y + 2, x2, y + 2, color);
    }
}

// A small graph's title: the SSID, the BSSID and the signal, each shortened
// to share the line. Where even the shortened ones leave the signal no room,
// the SSID and then the BSSID are left out (their tooltips keep them).
void drawSmallTitle(Canvas& c, const MonitorSlot& s, const Cell& cell) {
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
        t.ssidLimit = right - (cell.x + 4) - 4 - c.textWidth(s.bssid) - 4 - signalWidth;
        t.bx = withSsid ? cell.x + 8 + c.textWidth(c.fit(ssid, t.ssidLimit)) : cell.x + 4;
        t.bssidLimit = right - t.bx - 4 - signalWidth;
        t.rx = withBssid ? t.bx + c.textWidth(c.fit(s.bssid, t.bssidLimit)) + 4 : t.bx;
        return t;
    };
    bool withSsid = true, withBssid = true;
    Title t = titleWith(true, true);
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
    if (oldestRight + 2 <= newestLeft) c.drawText(p.left, ty, oldest, kLabelText);
    const std::string count = withArgs(uiText("monitor", "%1回"), {std::to_string(s.hist.size())});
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
        c.fillRect(cell.x, cell.y, cell.x + cell.width, cell.y + cell.height, s.inRange ? kSmallInBack : kSmallOutBack);
        c.drawRect(cell.x, cell.y, cell.x + cell.width, cell.y + cell.height, kRule);

        drawSmallTitle(c, s, cell);

        levelGrid(c, p, cell.x + 2, kSmallGrid, cell.y + 1 + c.textHeight(), cell.y + cell.height);
        frame(c, p, kPlotFrame);
        drawSmallBottomLine(c, s, p);
        drawCurve(c, s, p, kSmallCurve, false);
    }
}

Legend drawOverlay(Canvas& c, const MonitorSlots& targets, int hoveredRow, int legendScrolled) {
    const PanelText text = panelText(c);
    const PlotRect p = overlayPlot(c.width(), c.height(), text);
    frame(c, p, kPlotFrame);
    levelGrid(c, p, kGraphLabelInset, kOverlayGrid, 0, c.height());
    const int ty = p.top + p.height + 1;
    c.drawText(p.left, ty, uiText("monitor", "古"), kLabelText);
    c.drawText(p.left + p.width - c.textWidth(uiText("monitor", "最新")), ty, uiText("monitor", "最新"), kLabelText);

    const int n = targets.targetCount();
    for (int k = 0; k < n; ++k) {
        if (k == hoveredRow) continue;
        const Rgb color = hoveredRow >= 0 ? fadeColor(graphColor(k)) : graphColor(k);
        drawCurve(c, targets.slot(k), p, color, false);
    }
    if (hoveredRow >= 0 && hoveredRow < n) drawCurve(c, targets.slot(hoveredRow), p, graphColor(hoveredRow), true);

    const Legend legend = overlayLegend(c.width(), c.height(), n, legendScrolled, text);
    const int limit = legendTextLimit(c.width(), text);
    for (int k = legend.first; k < legend.first + legend.rowsDrawn; ++k) {
        const MonitorSlot& s = targets.slot(k);
        const bool hovered = k == hoveredRow;
        const int y = legend.top + (k - legend.first) * legend.rowHeight;
        if (hovered) c.fillRect(legend.left, y - 1, legend.right, y + text.grown(12), kLegendHover);
        drawSwatch(c, p.left + p.width + 8, p.left + p.width + 26, y, graphColor(k), hovered);
        c.setBold(hovered);
        c.drawFitted(legendTextLeft(p), y, overlayLegendText(s), limit, s.inRange ? kBlack : kOutText);
        c.setBold(false);
    }
    return legend;
}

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

}  // namespace

Canvas& panelCanvas(Surface& surface) {
    Canvas& c = surface.canvas();
    c.setFont(surface.font());
    return c;
}

PanelText panelText(Canvas& c) {
    PanelText t;
    t.lineHeight = c.textHeight();
    // The same font at the design size, whatever font the system gives for it.
    const QFont font = c.font();
    c.setFontSize(kDesignPointSize);
    t.designLineHeight = c.textHeight();
    c.setFont(font);
    for (int level : kGraphLevels) t.levelLabelWidth = std::max(t.levelLabelWidth, c.textWidth(std::to_string(level)));
    return t;
}

PanelText panelText(const QFont& font) {
    Canvas measure;
    measure.setFont(font);
    return panelText(measure);
}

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
    const int first = std::max(firstRow, 0);
    const int rowHeight = targetListRowHeight(text);
    for (int g = first; g < targets.targetCount(); ++g) {
        const MonitorSlot& s = targets.slot(g);
        const int top = targetListRowTop(g - first, text);
        if (top + rowHeight > c.height()) break;  // only whole rows; the rest are reached by scrolling
        const int y = top + 2;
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

Legend drawGraph(Canvas& c, const MonitorSlots& targets, const GraphState& state) {
    c.clear(kWhite);
    c.setBold(false);
    if (state.mode == kChannelOccupancy) return drawChannelOccupancy(c, chartTableFromSlots(targets), targets.targetCount(), state);
    if (targets.targetCount() < 1) {
        c.drawText(8, 8, uiText("monitor", "(モニタ対象なし)"), kEmptyText);
        return Legend{};
    }
    if (state.mode == kOverlay) return drawOverlay(c, targets, state.hoveredRow, state.legendScrolled);
    drawSmallGraphs(c, targets, std::max(state.firstCellRow, 0));
    return Legend{};
}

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
    frame(c, p, kPlotFrame);
    levelGrid(c, p, kGraphLabelInset, kOverlayGrid, 0, c.height());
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

    const std::vector<int> view = chartView(table, state.band);
    if (view.empty())
        c.drawText(p.left + 8, p.top + 8, state.emptyText.empty() ? chartEmptyText(targetCount) : state.emptyText,
                   kEmptyText);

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
        const int top = labelTops[static_cast<size_t>(l)];
        if (top >= 0) c.drawText(channelX(e.ch, axis, p) - half, top, std::to_string(e.ch), color);
    };
    for (int l = 0; l < n; ++l)
        if (l != hoveredRow) drawBump(l);
    if (hoveredRow >= 0 && hoveredRow < n) drawBump(hoveredRow);

    c.drawText(captionX, base + 3, "ch", kHeaderText);

    const Legend legend = chartLegend(c.width(), c.height(), n, state.legendScrolled, text);
    const int limit = legendTextLimit(c.width(), text);
    for (int k = legend.first; k < legend.first + legend.rowsDrawn; ++k) {
        const BandAp& e = table[static_cast<size_t>(view[static_cast<size_t>(k)])];
        const bool shown = sel.shown(e.bssid);
        const bool hovered = k == hoveredRow;
        const int y = legend.top + (k - legend.first) * legend.rowHeight;
        if (hovered) c.fillRect(legend.left, y - 1, legend.right, y + text.grown(12), kLegendHover);
        drawSwatch(c, p.left + p.width + 8, p.left + p.width + 26, y, shown ? graphColor(k) : kHiddenEntry,
                   hovered && shown);
        c.setBold(hovered && shown);
        c.drawFitted(legendTextLeft(p), y, chartLegendText(e, sel.marked(e.bssid)), limit, shown ? kBlack : kLabelText);
        c.setBold(false);
    }
    return legend;
}

void drawEventList(Canvas& c, const EventList& events) {
    c.clear(kEventBack);
    c.drawText(4, 2, uiText("monitor", "== イベントログ (圏外/復帰) =="), kHeaderText);
    const PanelText text = panelText(c);
    const int first = firstVisibleEvent(events.eventCount(), c.height(), text);
    int y = eventLineTop(text);
    // A line longer than the area is shortened; its tooltip shows it whole.
    for (int i = first; i < events.eventCount(); ++i) {
        c.drawFitted(6, y, events.lines()[static_cast<size_t>(i)], c.width() - 10, kBlack);
        y += eventLineStep(text);
    }
}

}  // namespace nimbrela
