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
    default: return {36, 165, 28, 173, 8};
    }
}

Band bandOfChannel(int32_t ch) {
    if (ch >= 1 && ch <= 14) return Band::Ghz2_4;
    if (ch >= 32 && ch <= 177) return Band::Ghz5;
    return Band::Ghz6;
}

PlotRect chartPlot(int areaWidth, int areaHeight, const PanelText& t) {
    return {graphLabelColumn(t), 8, plotWidthBesideLegend(areaWidth, t, 60), std::max(areaHeight - t.grown(24), 40)};
}

int channelX(int ch, const BandAxis& axis, const PlotRect& plot) {
    int span = axis.axisMax - axis.axisMin;
    if (span <= 0) span = 1;
    return plot.left + floorDivide(plot.width * (ch - axis.axisMin), span);
}

int bumpHalfSpan(int32_t widthMhz, Band band) {
    const int wd = widthMhz < 1 ? 20 : widthMhz;
    int s = band == Band::Ghz2_4 ? wd / 10 : std::max(wd / 20, 1);
    return s < 1 ? 1 : s;
}

int bumpPeak(int32_t rssi, const PlotRect& plot) {
    const int v = std::clamp<int32_t>(rssi, -100, -30);
    return floorDivide((v + 100) * plot.height, 70);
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
    return targetCount > 0 ? uiText("monitor", "(このバンドのモニタ対象なし)")
                           : uiText("monitor", "(モニタ対象なし。一覧でAPをクリック)");
}

}  // namespace nimbrela
