/*
 * Computes, in plain integers, every position the monitor's graph needs: the twip layout of the
 * list, graph and event areas, the pixel positions of RSSI curves and small-graph cells, the
 * legend's box, rows, scroll and hit test, and the channel chart's axis, bumps and label places.
 * Most pixel formulas divide through floorDiv, so negative offsets round the same way as positive
 * ones. The legends are built from their plot rectangle: first the plot, then the box right of it,
 * then the rows that fit, then the first entry shown. ChartSelection holds the BSSIDs the chart
 * legend marks.
 */
#include "monitor/GraphGeometry.h"

#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "common/GraphLabels.h"
#include "wlan/AsciiText.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

// Integer division with the fraction dropped toward minus infinity, as the
// drawing formulas mean it for negative numerators too.
int floorDiv(int a, int b) {
    // A zero divisor counts as 1 instead of trapping, so a collapsed plot or axis still yields a
    // position.
    if (b == 0) b = 1;
    // A negative divisor is moved onto the numerator, so only b > 0 is handled below.
    if (b < 0) {
        a = -a;
        b = -b;
    }
    // For a < 0 the quotient is rounded up in size and negated: -7 / 2 gives -(8 / 2) = -4, the
    // floor of -3.5, where plain / gives -3.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

constexpr std::array<Rgb, 8> kPalette{
    {{0, 0, 192}, {192, 0, 0}, {0, 128, 0}, {128, 128, 0}, {192, 0, 192}, {255, 128, 0}, {0, 128, 128}, {64, 64, 64}}};

}  // namespace

// The double modulo maps negative k into 0..7 too: k = -1 gives 7, k = 9 gives 1.
Rgb graphColor(int k) { return kPalette[static_cast<size_t>(((k % 8) + 8) % 8)]; }

Rgb fadeColor(Rgb c) {
    // v is promoted to int, so 765 - 3v never wraps: 0 becomes 191, 192 becomes 239, 255 stays
    // 255.
    auto fade = [](uint8_t v) { return static_cast<uint8_t>(v + ((765 - 3 * v) >> 2)); };
    return {fade(c.r), fade(c.g), fade(c.b)};
}

MonitorLayout monitorLayout(int widthTwips, int heightTwips, int32_t targetCount, int listTopTwips, const PanelText& t) {
    MonitorLayout l;
    // 120 twips are kept for the side margins, and the width never drops below 3000.
    l.width = std::max(widthTwips - 120, 3000);
    // lh is in pixels: one row height per slot in use (count clamped to 0..kMonitorSlots) plus a
    // grown allowance, at least 60.
    const int lh = std::max(targetListRowHeight(t) * std::clamp<int32_t>(targetCount, 0, kMonitorSlots) + t.grown(96), 60);
    const int eh = eventAreaHeight(t);
    const int listLeast = monitorListLeastTwips(t);
    l.listTop = listTopTwips;
    // The list gives way to the graph's least height and the event list, so
    // all three stay inside the window; it scrolls when it is longer. It keeps
    // at least its header and one row.
    // The graph's least height holds the small graphs of every target at their least size.
    const SmallGrid grid = smallGrid(std::clamp<int32_t>(targetCount, 1, kMonitorSlots), 0, 0, t);
    // Zero area sizes make smallGrid return its least cells; the rows of cells and their 8-pixel
    // gaps, times 15, give twips.
    const int gridTwips = ((grid.cellHeight + 8) * grid.rows + 8) * 15;
    // The room left for the graph after the list's least height, the two 90-twip gaps, the event
    // area and a 180-twip bottom margin.
    const int roomForGraph = heightTwips - l.listTop - listLeast - 90 - eh * 15 - 180;
    // The graph wants its whole grid but is cut to the room left, never below 1500. E.g. height
    // 9000, list top 420, list least 540, event area 1500: room 6270; a grid of 1140 gives 1500.
    const int graphLeast = std::max(1500, std::min(gridTwips, roomForGraph));
    const int listRoom = heightTwips - l.listTop - 90 - graphLeast - eh * 15 - 180;
    // In that example listRoom is 9000 - 420 - 90 - 1500 - 1500 - 180 = 5310, so the list's wanted
    // height is clamped to 540..5310; when listRoom is below the least, the least wins and the
    // areas may run past the window.
    l.listHeight = std::clamp(lh * 15, listLeast, std::max(listRoom, listLeast));
    l.graphTop = l.listTop + l.listHeight + 90;
    // The graph takes what is left below the list, still at least 1500 twips.
    l.graphHeight = std::max(heightTwips - l.graphTop - eh * 15 - 180, 1500);
    l.eventTop = l.graphTop + l.graphHeight + 90;
    l.eventHeight = eh * 15;
    return l;
}

int sampleX(int i, int n, const PlotRect& plot) {
    // With one sample or none the divisor is 1, so sample 0 sits at plot.left; otherwise sample n
    // - 1 lands exactly on left + width.
    const int d = n > 1 ? n - 1 : 1;
    return plot.left + floorDiv(i * plot.width, d);
}

int levelY(int32_t rssi, const PlotRect& plot) {
    const int v = std::clamp<int32_t>(rssi, -100, -30);
    // -30 dBm maps to plot.top and -100 to the bottom edge; with height 140, -65 gives top + 140 -
    // 70 = top + 70.
    return plot.top + plot.height - floorDiv((v + 100) * plot.height, 70);
}

std::vector<Segment> curveSegments(std::span<const int32_t> hist, const PlotRect& plot) {
    std::vector<Segment> out;
    const int n = static_cast<int>(hist.size());
    for (int i = 1; i < n; ++i) {
        if (hist[i - 1] == kOutOfRangeSample || hist[i] == kOutOfRangeSample) continue;
        out.push_back({sampleX(i - 1, n, plot), levelY(hist[i - 1], plot), sampleX(i, n, plot), levelY(hist[i], plot)});
    }
    return out;
}

SmallGrid smallGrid(int32_t targetCount, int areaWidth, int areaHeight, const PanelText& t) {
    SmallGrid g;
    const int n = std::max<int32_t>(targetCount, 1);
    // Up to three targets share one row; from four on there are four columns, so five targets give
    // 4 × 2.
    g.cols = n <= 3 ? n : 4;
    g.rows = (n + g.cols - 1) / g.cols;
    // The width less the 8-pixel gaps (one more than the columns) is shared out: 400 wide with 4
    // columns gives (400 - 40) / 4 = 90, never under 80.
    g.cellWidth = std::max(floorDiv(areaWidth - 8 * (g.cols + 1), g.cols), 80);
    // At least the title line, the bottom line and a plot between them.
    g.cellHeight = std::max(floorDiv(areaHeight - 8 * (g.rows + 1), g.rows), t.grown(60, 2));
    return g;
}

Cell smallCell(const SmallGrid& g, int slot, int firstRow) {
    // Slots fill rows left to right; rows above firstRow get a negative y and lie above the area.
    // E.g. 4 columns, slot 5, firstRow 1: column 1, y = 8.
    return {(g.cellWidth + 8) * (slot % g.cols) + 8, (g.cellHeight + 8) * (slot / g.cols - firstRow) + 8, g.cellWidth,
            g.cellHeight};
}

int smallRowsShown(const SmallGrid& g, int areaHeight) { return std::max((areaHeight - 8) / (g.cellHeight + 8), 1); }

PlotRect smallPlot(const Cell& c, const PanelText& t) {
    const int labels = graphLabelColumn(t);
    // A cell shorter than grown(48, 2) gets a fixed 20-pixel plot; otherwise the title and bottom
    // lines, grown(28, 2) together, are taken off.
    return {c.x + labels, c.y + t.grown(14), std::max(c.width - labels - 6, 20),
            c.height < t.grown(48, 2) ? 20 : c.height - t.grown(28, 2)};
}

std::vector<int> levelLabelTops(const PlotRect& plot, int textHeight, int minTop, int maxBottom) {
    std::vector<int> tops;
    int lastBottom = minTop;
    // kGraphLevels runs from -30 down, so labels are placed top to bottom; a skipped label leaves
    // lastBottom as it was, so the next is checked against the last one placed.
    for (int level : kGraphLevels) {
        // The label is centred on its grid line but pushed down to minTop when it would stand
        // above it.
        const int top = std::max(levelY(level, plot) - textHeight / 2, minTop);
        if (top < lastBottom || top + textHeight > maxBottom) {
            tops.push_back(-1);
            continue;
        }
        tops.push_back(top);
        lastBottom = top + textHeight;
    }
    return tops;
}

int graphLabelColumn(const PanelText& t) { return labelColumnWidth(30, t.levelLabelWidth); }

namespace {

// The width a plot right of the label column keeps beside the legend (the
// legend's text, its swatch and the room after it), at least `least`.
int plotWidthBesideLegend(int areaWidth, const PanelText& t, int least) {
    // The 46 pixels are the 32 before the legend text, the 8 after it and 6 more, so unless the
    // least width wins, the legend box ends 6 pixels inside the area.
    return std::max(areaWidth - graphLabelColumn(t) - 46 - legendTextLimit(areaWidth, t), least);
}

}  // namespace

PlotRect overlayPlot(int areaWidth, int areaHeight, const PanelText& t) {
    return {graphLabelColumn(t), 6, plotWidthBesideLegend(areaWidth, t, 40), std::max(areaHeight - t.grown(20), 30)};
}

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
    // A row counts when its top is at most lastRowY, even if it runs below: top 8, height 14,
    // lastRowY 40 counts tops 8, 22 and 36, so 3 rows; no entries give 0.
    for (int k = 0; k < entries; ++k) {
        ++rows;
        y += rowHeight;
        if (y > lastRowY) break;
    }
    return rows;
}

// 10 entries in 3 rows scrolled by 9 gives 7, so the rows show entries 7..9; a negative scroll
// gives 0.
int legendFirstRow(int entries, int rows, int scrolled) { return std::clamp(scrolled, 0, std::max(entries - rows, 0)); }

int legendHit(const Legend& legend, int x, int y) {
    // Both x edges count as inside; there is no bottom test, as rows past rowsDrawn are rejected
    // below.
    if (x < legend.left || x > legend.right || y < legend.top) return -1;
    const int row = (y - legend.top) / std::max(legend.rowHeight, 1);
    // E.g. first 7, rowHeight 14, y = top + 30: row 2, so entry 9 when at least 3 rows were drawn.
    return row < legend.rowsDrawn ? legend.first + row : -1;
}

namespace {

// The legend right of `plot`, its rows down to `lastRowY`.
Legend scrolledLegend(const PlotRect& plot, int areaWidth, int top, int lastRowY, int entries, int scrolled,
                      const PanelText& t) {
    Legend l = legendBox(plot, areaWidth, top, t);
    l.entries = std::max(entries, 0);
    // Rows are counted before the first entry is chosen, because legendFirstRow limits the scroll
    // by the row count.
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
        t += uiText("monitor", " 圏外");
    }
    return t;
}

BandAxis bandAxis(int band) {
    switch (band) {
    // Fields are first, last, axisMin, axisMax, step; the axis reaches past the end channels, so
    // 2.4 GHz channel 1 stands 2/17 of the width in.
    case 0: return {1, 14, -1, 16, 1};
    case 2: return {1, 233, -7, 241, 16};
    // Every band index other than 0 and 2 gets the 5 GHz axis.
    default: return {36, 165, 28, 173, 8};
    }
}

Band bandOfChannel(int32_t ch) {
    if (ch >= 1 && ch <= 14) return Band::Ghz2_4;
    // Tested after 2.4 GHz, so 32..177 is always 5 GHz; 0, negatives and anything above 177 count
    // as 6 GHz.
    if (ch >= 32 && ch <= 177) return Band::Ghz5;
    return Band::Ghz6;
}

PlotRect chartPlot(int areaWidth, int areaHeight, const PanelText& t) {
    return {graphLabelColumn(t), 8, plotWidthBesideLegend(areaWidth, t, 60), std::max(areaHeight - t.grown(24), 40)};
}

int channelX(int ch, const BandAxis& axis, const PlotRect& plot) {
    int span = axis.axisMax - axis.axisMin;
    if (span <= 0) span = 1;
    // E.g. the 5 GHz axis 28..173 (span 145), width 290: channel 36 lies at left + 290 * 8 / 145 =
    // left + 16.
    return plot.left + floorDiv(plot.width * (ch - axis.axisMin), span);
}

std::vector<bool> axisLabelsShown(const std::vector<AxisSpan>& labels, int gap) {
    std::vector<bool> shown(labels.size(), false);
    bool any = false;
    int lastRight = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        const AxisSpan& l = labels[i];
        // Labels are taken in the given order and measured against the last written one only:
        // spans [0,10), [11,20), [25,30) with gap 3 write the first, leave out the second (11 <
        // 13), write the third.
        if (any && l.left < lastRight + gap) continue;
        shown[i] = true;
        any = true;
        lastRight = l.right;
    }
    return shown;
}

int axisCaptionLeft(const std::vector<AxisSpan>& labels, const std::vector<bool>& shown, int width, int preferred,
                    int left, int right, int gap) {
    // A place is free when the caption fits between left and right and keeps gap pixels from every
    // written number.
    auto free = [&](int x) {
        if (x < left || x + width > right) return false;
        for (size_t i = 0; i < labels.size(); ++i)
            if (shown[i] && labels[i].left < x + width + gap && x < labels[i].right + gap) return false;
        return true;
    };
    // The caption can only stand at its place or next to a written number.
    std::vector<int> places{preferred, left, right - width};
    for (size_t i = 0; i < labels.size(); ++i)
        if (shown[i]) {
            places.push_back(labels[i].right + gap);
            places.push_back(labels[i].left - gap - width);
        }
    int best = preferred;
    int bestDistance = -1;
    for (int x : places) {
        const int distance = std::abs(x - preferred);
        // The nearest free place wins; the strict < keeps the earlier one on a tie, so preferred
        // wins whenever free. When none is free, preferred is returned anyway.
        if (free(x) && (bestDistance < 0 || distance < bestDistance)) {
            best = x;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<int> peakLabelTops(const std::vector<PeakLabel>& labels, int minTop) {
    std::vector<int> tops(labels.size(), -1);
    auto meets = [](const PeakLabel& a, int aTop, const PeakLabel& b, int bTop) {
        return a.left < b.left + b.width && b.left < a.left + a.width && aTop < bTop + b.height &&
               bTop < aTop + a.height;
    };
    // The number placed before that lies at `top`, or none.
    auto placedAt = [&](size_t i, int top) -> const PeakLabel* {
        for (size_t k = 0; k < i; ++k)
            if (tops[k] >= 0 && meets(labels[i], top, labels[k], tops[k])) return &labels[k];
        return nullptr;
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        const PeakLabel& l = labels[i];
        const int own = std::max(l.top, minTop);
        const PeakLabel* there = placedAt(i, own);
        if (!there) {
            tops[i] = own;
            continue;
        }
        // Only the first earlier label found at that place is compared; with the same channel this
        // one stays -1.
        if (there->channel == l.channel) continue;
        // The places just above the numbers placed before, nearest first.
        std::vector<int> above;
        for (size_t k = 0; k < i; ++k)
            if (tops[k] >= 0 && tops[k] - l.height < own && tops[k] - l.height >= minTop)
                above.push_back(tops[k] - l.height);
        // Only tops above its own place were kept, so the highest comes first as the nearest.
        std::sort(above.begin(), above.end(), std::greater<int>());
        for (int top : above)
            if (!placedAt(i, top)) {
                tops[i] = top;
                break;
            }
    }
    return tops;
}

int bumpHalfSpan(int32_t widthMhz, Band band) {
    // A width under 1 MHz counts as 20. 2.4 GHz: width / 10 channels (20 MHz gives 2), elsewhere
    // width / 20 (80 MHz gives 4); never below 1.
    const int wd = widthMhz < 1 ? 20 : widthMhz;
    int s = band == Band::Ghz2_4 ? wd / 10 : std::max(wd / 20, 1);
    return s < 1 ? 1 : s;
}

int bumpPeak(int32_t rssi, const PlotRect& plot) {
    const int v = std::clamp<int32_t>(rssi, -100, -30);
    // The same scale as levelY: -30 gives the whole plot height, -100 gives 0; height 140 and -65
    // give 70.
    return floorDiv((v + 100) * plot.height, 70);
}

std::vector<Point> bumpPoints(const BandAp& e, const BandAxis& axis, const PlotRect& plot) {
    std::vector<Point> pts;
    if (!e.rssi) return pts;
    const int s = bumpHalfSpan(e.width, e.band);
    const double pk = bumpPeak(*e.rssi, plot);
    const double yb = plot.top + plot.height;
    double span = axis.axisMax - axis.axisMin;
    if (span <= 0) span = 1;
    pts.reserve(61);
    for (int i = 0; i <= 60; ++i) {
        const double f = i / 60.0;
        const double p = e.ch - s + 2.0 * s * f;
        // A raised cosine: 1 at the channel (f = 0.5), 0 at both ends where cos(±π) = -1. With s =
        // 2, point 15 (f = 0.25) lies at ch - 1 with h = 0.5.
        const double h = (std::cos(std::numbers::pi * (p - e.ch) / s) + 1.0) / 2.0;
        // nearbyint rounds halves to even in the default rounding mode.
        const double x = plot.left + std::nearbyint((p - axis.axisMin) * plot.width / span);
        const double y = std::nearbyint(yb - pk * h);
        pts.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
    return pts;
}

std::vector<BandAp> chartTableFromSlots(const MonitorSlots& targets) {
    std::vector<BandAp> table;
    for (int32_t k = 0; k < targets.targetCount(); ++k) {
        const MonitorSlot& s = targets.slot(k);
        if (!s.inRange) continue;
        // A target is charted in the band it was found in; the channel number
        // alone cannot tell 6 GHz channel 37 from 5 GHz.
        const Band band = s.band != Band::Unknown ? s.band : bandOfChannel(s.ch);
        table.push_back({s.ch, s.width, s.rssi, band, s.ssid, s.bssid});
    }
    return table;
}

std::vector<int> chartView(const std::vector<BandAp>& table, int band) {
    std::vector<int> view;
    // Stops at kChartMaxEntries matches; entries past that are never looked at.
    for (size_t i = 0; i < table.size() && view.size() < static_cast<size_t>(kChartMaxEntries); ++i)
        if (bandIndex(countedBand(table[i].band)) == band) view.push_back(static_cast<int>(i));
    return view;
}

void ChartSelection::toggle(std::string_view bssid) {
    // Only the first match is removed; toggle never appends a BSSID already present in any case.
    for (auto it = list_.begin(); it != list_.end(); ++it) {
        if (equalsIgnoringCase(*it, bssid)) {
            list_.erase(it);
            return;
        }
    }
    // When the list is full, a new BSSID is dropped without notice.
    if (list_.size() < static_cast<size_t>(kChartMaxEntries)) list_.emplace_back(bssid);
}

bool ChartSelection::marked(std::string_view bssid) const {
    return std::any_of(list_.begin(), list_.end(), [&](const std::string& s) { return equalsIgnoringCase(s, bssid); });
}

std::string chartLegendText(const BandAp& e, bool marked) {
    std::string t = marked ? uiText("monitor", "[選] ") : "";
    t += legendSsid(e.ssid) + " " + e.bssid + " " + dbmText(e.rssi);
    return t;
}

std::string_view chartEmptyText(int32_t targetCount) {
    return targetCount > 0 ? uiText("monitor", "(このバンドのモニタ対象なし)")
                         : uiText("monitor", "(モニタ対象なし。一覧でAPをクリック)");
}

}  // namespace nimbrela
