/*
 * Holds the geometry of the occupancy chart. A band's axis maps channel numbers to x, and an RSSI
 * clamped to -100…-30 dBm maps to a bump's height. Each AP's channel extent becomes a polyline
 * with cosine shoulders around a flat top. Callers fill the table from the monitor slots, pick one
 * band's indexes with chartView, then ask for bumpPoints and primaryMark per entry with one and
 * the same axis and plot.
 */
#include "monitor/ChannelChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "monitor/GraphLegend.h"
#include "common/SignalText.h"
#include "base/UiText.h"

namespace nimbrela {

BandAxis bandAxis(int band) {
    switch (band) {
    case 0: return {1, 14, -1, 16, 1};
    case 2: return {1, 233, -7, 241, 16};
    // Any index other than 0 and 2 gets the 5 GHz axis.
    default: return {36, 165, 28, 173, 8};
    }
}

Band bandOfChannel(int32_t ch) {
    if (ch >= 1 && ch <= 14) return Band::Ghz2_4;
    if (ch >= 32 && ch <= 177) return Band::Ghz5;
    // Every number outside both ranges, zero and negatives included, falls to 6 GHz.
    return Band::Ghz6;
}

PlotRect chartPlot(int areaWidth, int areaHeight, const PanelText& t) {
    return {graphLabelColumn(t), 8, plotWidthBesideLegend(areaWidth, t, 60), std::max(areaHeight - t.grown(24), 40)};
}

int channelX(int ch, const BandAxis& axis, const PlotRect& plot) {
    int span = axis.axisMax - axis.axisMin;
    // An empty or inverted axis would divide by zero.
    if (span <= 0) span = 1;
    // floorDivide keeps rounding downward for channels left of axisMin. On the 2.4 GHz axis
    // (-1…16, a span of 17) with a width of 340, channel 1 lands 340 * 2 / 17 = 40 px right of the
    // plot's left edge.
    return plot.left + floorDivide(plot.width * (ch - axis.axisMin), span);
}

ChannelExtent bumpExtent(const BandAp& e) { return channelExtent(e.span, e.ch, e.width); }

int bumpPeak(int32_t rssi, const PlotRect& plot) {
    const int v = std::clamp<int32_t>(rssi, -100, -30);
    // -100 dBm sits on the base and -30 dBm at full height; -65 dBm in a plot 140 high gives 35 *
    // 140 / 70 = 70.
    return floorDivide((v + 100) * plot.height, 70);
}

namespace {

constexpr int kShoulder = 2;  // channel numbers over which a bump rises: 10 MHz

// The bump's height at channel number p, 0 at its edges to 1 on its flat top.
double bumpHeight(double p, int centre, int halfSpan) {
    // A half span below 2 makes the whole half span a shoulder, with no flat top.
    const int shoulder = std::min(halfSpan, kShoulder);
    const double flat = halfSpan - shoulder;
    const double out = std::abs(p - centre) - flat;  // how far into the shoulder
    if (out <= 0) return 1.0;
    // The cosine falls from 1 where the shoulder starts to 0 at the edge. Clamping keeps points
    // past the edge at 0. With a half span of 2, p = centre ± 1 gives cos(π/2) = 0, so the height
    // is 0.5.
    return (std::cos(std::numbers::pi * std::min(out, static_cast<double>(shoulder)) / shoulder) + 1.0) / 2.0;
}

Point chartPoint(double p, double h, double peak, const BandAxis& axis, const PlotRect& plot) {
    double span = axis.axisMax - axis.axisMin;
    if (span <= 0) span = 1;
    // nearbyint rounds halves to even in the default rounding mode.
    const double x = plot.left + std::nearbyint((p - axis.axisMin) * plot.width / span);
    // Screen y grows downward, so the height is subtracted from the base line.
    const double y = std::nearbyint(plot.top + plot.height - peak * h);
    return {static_cast<int>(x), static_cast<int>(y)};
}

// 61 points over one segment: evenly spread for a 20 MHz bump; else 21 over
// each shoulder and 19 over the flat top between them.
void addSegment(std::vector<Point>& pts, int centre, int halfSpan, double peak, const BandAxis& axis,
                const PlotRect& plot) {
    const int shoulder = std::min(halfSpan, kShoulder);
    const int flat = halfSpan - shoulder;
    for (int i = 0; i <= 60; ++i) {
        double p = 0;
        if (flat == 0) {
            p = centre - halfSpan + 2.0 * halfSpan * i / 60.0;
        } else if (i <= 20) {
            // Point 20 lands on centre - flat and point 40 on centre + flat, so the shoulders meet
            // the flat top at the joins.
            p = centre - halfSpan + shoulder * i / 20.0;
        } else if (i < 40) {
            p = centre - flat + 2.0 * flat * (i - 20) / 20.0;
        } else {
            p = centre + flat + shoulder * (i - 40) / 20.0;
        }
        pts.push_back(chartPoint(p, bumpHeight(p, centre, halfSpan), peak, axis, plot));
    }
}

}  // namespace

std::vector<Point> bumpPoints(const BandAp& e, const BandAxis& axis, const PlotRect& plot) {
    std::vector<Point> pts;
    // Without a reading there is no bump, and hit testing skips the entry.
    if (!e.rssi) return pts;
    const ChannelExtent x = bumpExtent(e);
    const double pk = bumpPeak(*e.rssi, plot);
    pts.reserve(x.secondCentre != 0 ? 122 : 61);
    // The lower centre goes first so the points run left to right, which the interpolation in the
    // channel view relies on.
    const int first = x.secondCentre != 0 ? std::min(x.centre, x.secondCentre) : x.centre;
    addSegment(pts, first, x.halfSpan, pk, axis, plot);
    if (x.secondCentre != 0) addSegment(pts, std::max(x.centre, x.secondCentre), x.halfSpan, pk, axis, plot);
    return pts;
}

std::optional<std::pair<Point, Point>> primaryMark(const BandAp& e, const BandAxis& axis, const PlotRect& plot) {
    const ChannelExtent x = bumpExtent(e);
    // A half span of 2 or less is a single 20 MHz channel.
    if (!e.rssi || x.halfSpan <= kShoulder) return std::nullopt;
    const double pk = bumpPeak(*e.rssi, plot);
    // For 80+80 the primary is measured against the centre of the segment it lies nearer to.
    const int centre = x.secondCentre != 0 && std::abs(x.primary - x.secondCentre) < std::abs(x.primary - x.centre)
                           ? x.secondCentre
                           : x.centre;
    // The line runs from the base line at height 0 to the bump's height at the primary channel.
    return std::pair{chartPoint(x.primary, 0, pk, axis, plot),
                     chartPoint(x.primary, bumpHeight(x.primary, centre, x.halfSpan), pk, axis, plot)};
}

std::vector<BandAp> chartTableFromSlots(const MonitorSlots& targets) {
    std::vector<BandAp> table;
    for (int32_t k = 0; k < targets.targetCount(); ++k) {
        const MonitorSlot& s = targets.slot(k);
        if (!s.inRange) continue;
        // A target is charted in the band it was found in; the channel number
        // alone cannot tell 6 GHz channel 37 from 5 GHz.
        const Band band = s.band != Band::Unknown ? s.band : bandOfChannel(s.ch);
        table.push_back({s.ch, s.width, s.rssi, band, s.ssid, s.bssid, s.span, s.apUtilisationPercent});
    }
    return table;
}

std::vector<int> chartView(const std::vector<BandAp>& table, int band) {
    std::vector<int> view;
    // The scan stops once 256 indexes are taken, so later entries of the band are not drawn.
    for (size_t i = 0; i < table.size() && view.size() < static_cast<size_t>(kChartMaxEntries); ++i)
        if (bandIndex(countedBand(table[i].band)) == band) view.push_back(static_cast<int>(i));
    return view;
}

std::string chartLegendText(const BandAp& e, bool marked) {
    std::string t = marked ? uiText("monitor", "[選] ") : "";
    t += legendSsid(e.ssid) + " " + e.bssid + " " + dbmText(e.rssi);
    return t;
}

std::string_view chartEmptyText(int32_t targetCount) {
    // Having no targets at all and having none in this band give different messages.
    return targetCount > 0 ? uiText("monitor", "(このバンドのモニタ対象なし)")
                           : uiText("monitor", "(モニタ対象なし。一覧でAPをクリック)");
}

}  // namespace nimbrela
