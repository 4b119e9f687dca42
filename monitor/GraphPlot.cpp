/*
 * Pixel helpers of the RSSI plots: floorDivide rounds toward minus infinity, levelY maps -100..-30
 * dBm onto a plot, levelLabelTops spaces the level labels, and the palette colours the curves.
 */
#include "monitor/GraphPlot.h"

#include <algorithm>

#include "common/GraphLabels.h"

namespace nimbrela {

namespace {

constexpr std::array<Rgb, 8> kPalette{
    {{0, 0, 192}, {192, 0, 0}, {0, 128, 0}, {128, 128, 0}, {192, 0, 192}, {255, 128, 0}, {0, 128, 128}, {64, 64, 64}}};

}  // namespace

int floorDivide(int a, int b) {
    if (b == 0) b = 1;
    if (b < 0) {
        a = -a;
        b = -b;
    }
    // -7 / 2 gives -4, not -3; a zero divisor counts as 1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Negative k wraps too: -1 gives colour 7.
Rgb graphColor(int k) { return kPalette[static_cast<size_t>(((k % 8) + 8) % 8)]; }

Rgb fadeColor(Rgb c) {
    auto fade = [](uint8_t v) { return static_cast<uint8_t>(v + ((765 - 3 * v) >> 2)); };
    return {fade(c.r), fade(c.g), fade(c.b)};
}

int levelY(int32_t rssi, const PlotRect& plot) {
    const int v = std::clamp<int32_t>(rssi, -100, -30);
    return plot.top + plot.height - floorDivide((v + 100) * plot.height, 70);
}

std::vector<int> levelLabelTops(const PlotRect& plot, int textHeight, int minTop, int maxBottom) {
    std::vector<int> tops;
    int lastBottom = minTop;
    for (int level : kGraphLevels) {
        const int top = std::max(levelY(level, plot) - textHeight / 2, minTop);
        // A skipped label leaves lastBottom as it was, so the next one is checked against the last
        // one placed.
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

int plotWidthBesideLegend(int areaWidth, const PanelText& t, int least) {
    // 46 is the legend's 32 and 8 pixels plus 6, so the legend ends 6 pixels inside the area.
    return std::max(areaWidth - graphLabelColumn(t) - 46 - legendTextLimit(areaWidth, t), least);
}

}  // namespace nimbrela
