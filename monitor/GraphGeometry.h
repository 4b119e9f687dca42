#pragma once

// Where the monitor window draws what: the layout of its three areas, the RSSI
// curves of the small graphs and the overlay, the legend and its hit test, the
// palette, and the channel-occupancy chart's axes, bumps and selection. Plain
// functions of plain data, so every position can be checked without a window.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/MonitorSlots.h"
#include "monitor/PanelText.h"
#include "common/SignalText.h"
#include "common/WindowPeers.h"
#include "base/Rgb.h"

namespace nimbrela {

// ---- palette ----

// Curve colour of slot or legend row k (eight colours, repeating).
Rgb graphColor(int k);
// Three quarters of the way to white: v + (765 - 3v) / 4 per channel, truncated.
Rgb fadeColor(Rgb c);

// ---- window layout (twips) ----

struct MonitorLayout {
    int left = 60;
    int width = 0;
    int listTop = 420;
    int listHeight = 0;
    int graphTop = 0;
    int graphHeight = 0;
    int eventTop = 0;
    int eventHeight = 0;
};
// The list's least height: its header and one row (36 pixels at the design font).
inline int monitorListLeastTwips(const PanelText& t = {}) { return targetListRowTop(1, t) * 15; }
// The three areas for an inner size of W × H twips and `targetCount` slots in
// use, their rows and lines as tall as the panels' text `t` needs.
MonitorLayout monitorLayout(int widthTwips, int heightTwips, int32_t targetCount, int listTopTwips = 420,
                            const PanelText& t = {});

// ---- RSSI curves ----

struct PlotRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Segment {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool operator==(const Segment&) const = default;
};

// The levels of the grid lines and labels.
inline constexpr std::array<int, 4> kGraphLevels{-30, -50, -70, -90};

// x of sample i of n: every series spans the whole plot width.
int sampleX(int i, int n, const PlotRect& plot);
// y of an RSSI, clamped to -100 … -30.
int levelY(int32_t rssi, const PlotRect& plot);
// The segments of one curve: only between two neighbouring valid samples, so
// the out-of-range marker leaves a gap on both of its sides.
std::vector<Segment> curveSegments(std::span<const int32_t> hist, const PlotRect& plot);
inline std::vector<Segment> curveSegments(const MonitorSlot& s, const PlotRect& plot) {
    return curveSegments(s.hist.values(), plot);
}

// Mode 0: one small graph per target.
struct SmallGrid {
    int cols = 1;
    int rows = 1;
    int cellWidth = 80;
    int cellHeight = 60;
};
struct Cell {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
SmallGrid smallGrid(int32_t targetCount, int areaWidth, int areaHeight, const PanelText& t = {});
// The cell of a slot when the grid is scrolled down by `firstRow` rows.
Cell smallCell(const SmallGrid& grid, int slot, int firstRow = 0);
// Rows of cells an area `areaHeight` pixels high shows whole: at least 1.
int smallRowsShown(const SmallGrid& grid, int areaHeight);
// The plot inside a cell: right of the level labels, below the title line,
// above the line of "古", the count and "最新".
PlotRect smallPlot(const Cell& cell, const PanelText& t = {});
// The tops of the level labels (kGraphLevels order) of `textHeight` pixels
// beside their grid lines, kept between `minTop` and `maxBottom`; -1 for a
// label that would run into the one above or leave that space (its line stays).
std::vector<int> levelLabelTops(const PlotRect& plot, int textHeight, int minTop, int maxBottom);

// The level labels' column left of the overlay and the chart (30 at the design font).
int graphLabelColumn(const PanelText& t);

// Mode 1: the overlay plot (left 30, top 6 at the design font).
PlotRect overlayPlot(int areaWidth, int areaHeight, const PanelText& t = {});

// ---- legend (modes 1 and 2) ----

struct Legend {
    int left = 0;
    int right = 0;
    int top = 0;
    int rowHeight = 14;
    int rowsDrawn = 0;  // rows drawn at the last drawing
    int first = 0;    // the entry in the first row: the legend is scrolled when not all rows fit
    int entries = 0;  // the entries, drawn or scrolled away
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

// ---- channel-occupancy chart (mode 2) ----

inline constexpr int kChartMaxEntries = 256;

struct BandAxis {
    int first = 0;
    int last = 0;
    int axisMin = 0;
    int axisMax = 0;
    int step = 1;
};
// Axis of a band index (0 2.4 GHz, 1 5 GHz, 2 6 GHz; others count as 5 GHz).
BandAxis bandAxis(int band);
// 2.4 GHz for channels 1 … 14, 5 GHz for 32 … 177, 6 GHz for any other number:
// the band of a target whose band is not known.
Band bandOfChannel(int32_t ch);

// The chart plot (at the design font left 30, top 8; width W - 296 at least
// 60, height H - 24 at least 40).
PlotRect chartPlot(int areaWidth, int areaHeight, const PanelText& t = {});
// x of a channel tick or label (integer).
int channelX(int ch, const BandAxis& axis, const PlotRect& plot);
// A text span on the channel axis, in pixels: [left, right).
struct AxisSpan {
    int left = 0;
    int right = 0;
};
// Which channel numbers under the axis are written. In a narrow window the
// numbers would run together: a number that comes closer than `gap` pixels to
// the last written one is left out (its tick stays).
std::vector<bool> axisLabelsShown(const std::vector<AxisSpan>& labels, int gap = 3);
// Where the "ch" caption of `width` pixels starts: at `preferred` when no
// written number comes closer than `gap`, else in the free place nearest to
// it between `left` and `right`; the numbers keep their places.
int axisCaptionLeft(const std::vector<AxisSpan>& labels, const std::vector<bool>& shown, int width, int preferred,
                    int left, int right, int gap = 3);

// The channel number over a bump: its box where it would stand, in pixels.
struct PeakLabel {
    int channel = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
// Where the numbers over the bumps go, the first given choosing first: at its
// own place when no number placed before lies there; left out (-1) when the
// one there is the same channel (it already says it); else moved up to the
// nearest free place just above a number placed before, not above `minTop`,
// or left out when there is none. Gives their tops, so no two numbers are
// written over each other.
std::vector<int> peakLabelTops(const std::vector<PeakLabel>& labels, int minTop);

// Half span of a bump in channel numbers.
int bumpHalfSpan(int32_t widthMhz, Band band);
// Peak height in pixels above the base line.
int bumpPeak(int32_t rssi, const PlotRect& plot);
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};
// The 61 points of the bump of an entry; empty when its RSSI is 0.
std::vector<Point> bumpPoints(const BandAp& e, const BandAxis& axis, const PlotRect& plot);

// The chart's table, refilled from the in-range targets before each drawing.
std::vector<BandAp> chartTableFromSlots(const MonitorSlots& targets);
// Indexes of the entries of one band (index 0..2; an unknown band counts as
// 5 GHz), in table order, at most 256.
std::vector<int> chartView(const std::vector<BandAp>& table, int band);

// The BSSIDs chosen in the chart legend (compared without regard to case).
class ChartSelection {
public:
    // Remove when present (later ones move up), else append while fewer than 256.
    void toggle(std::string_view bssid);
    bool marked(std::string_view bssid) const;
    // Shown when nothing is chosen or the entry is chosen.
    bool shown(std::string_view bssid) const { return list_.empty() || marked(bssid); }
    const std::vector<std::string>& list() const { return list_; }

private:
    std::vector<std::string> list_;
};

// "[選] " when marked + SSID + " " + BSSID + " " + RSSI + "dBm".
std::string chartLegendText(const BandAp& e, bool marked);
// The chart's empty state.
std::string_view chartEmptyText(int32_t targetCount);

}  // namespace nimbrela
