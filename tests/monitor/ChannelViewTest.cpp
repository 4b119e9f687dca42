// The channel view's hit tests: which bump lies under the mouse where bumps
// overlap, where the legend takes over, and the count text.
#include <gtest/gtest.h>

#include "monitor/ChannelView.h"

namespace nimbrela {
namespace {

// A plot 600 × 300 on the 5 GHz axis: base line at y 284.
struct Chart {
    PlotRect plot = chartPlot(600, 300);
    BandAxis axis = bandAxis(1);
    int base() const { return plot.top + plot.height; }
    // The top of `ap`'s bump at its own channel.
    int peakY(const BandAp& ap) const { return base() - bumpPeak(ap.rssi.value_or(-100), plot); }
    int x(int ch) const { return channelX(ch, axis, plot); }
};

// Only 5 GHz entries enter the view. Where bumps overlap, the narrower one wins. A point exactly
// on a bump's top still counts as inside it.
TEST(ChannelView, BumpUnderTheMouseIsTheInnermostThatHoldsIt) {
    const Chart c;
    const std::vector<BandAp> table{
        {100, 160, -45, Band::Ghz5, "wide", "AA:00:00:00:00:01"},
        {100, 20, -70, Band::Ghz5, "narrow", "AA:00:00:00:00:02"},
        {36, 80, -60, Band::Ghz2_4, "other band", "AA:00:00:00:00:03"},
        {149, 80, -55, Band::Ghz5, "right", "AA:00:00:00:00:04"},
        {157, 320, std::nullopt, Band::Ghz5, "no reading", "AA:00:00:00:00:05"},
    };
    const std::vector<int> view = chartView(table, 1);
    ASSERT_EQ(view, (std::vector<int>{0, 1, 3, 4}));
    struct Case {
        const char* what;
        int x;
        int y;
        // The value is a position in the view, not a table index. Row 2 is view[2], which is table
        // entry 3.
        int row;  // legend row, -1 none
    } cases[] = {
        {"inside the narrow bump, inside the wide one too", c.x(100), c.base() - 2, 1},
        {"above the narrow bump, inside the wide one", c.x(100), c.peakY(table[1]) - 10, 0},
        {"on the wide bump's top", c.x(100), c.peakY(table[0]), 0},
        {"well above every bump", c.x(100), c.peakY(table[0]) - 20, -1},
        {"beside the narrow bump, inside the wide one", c.x(104), c.base() - 4, 0},
        {"another bump", c.x(149), c.base() - 10, 2},
        {"between the bumps", c.x(130), c.base() - 4, -1},
        {"below the base line", c.x(100), c.base() + 3, -1},
        {"an AP of another band is not drawn here", c.x(36), c.base() - 4, -1},
    };
    for (const Case& k : cases) EXPECT_EQ(bumpAt(table, view, c.axis, c.plot, k.x, k.y), k.row) << k.what;
    // An empty view, or a view index past the table, hits nothing.
    EXPECT_EQ(bumpAt(table, {}, c.axis, c.plot, c.x(100), c.base() - 2), -1);
    EXPECT_EQ(bumpAt(table, {7}, c.axis, c.plot, c.x(100), c.base() - 2), -1);  // an index past the table
}

// The legend is tested first. A point 17 px below its top gives row 1, and a point 70 px down,
// past the two drawn rows, gives -1.
TEST(ChannelView, TheLegendComesBeforeTheBumps) {
    const Chart c;
    const std::vector<BandAp> table{{36, 80, -40, Band::Ghz5, "a", "AA:00:00:00:00:01"},
                                    {44, 80, -50, Band::Ghz5, "b", "AA:00:00:00:00:02"}};
    const std::vector<int> view = chartView(table, 1);
    Legend legend = legendBox(c.plot, 600, 10);
    legend.rowsDrawn = 2;
    EXPECT_EQ(chartRowAt(legend, table, view, c.axis, c.plot, legend.left + 10, legend.top + 14 + 3), 1);
    EXPECT_EQ(chartRowAt(legend, table, view, c.axis, c.plot, c.x(36), c.base() - 2), 0);
    EXPECT_EQ(chartRowAt(legend, table, view, c.axis, c.plot, legend.left + 10, legend.top + 14 * 5), -1);
}

// Index 0 names 2.4GHz and 2 names 6GHz. Here both 9 and the usual 5 GHz index name 5GHz.
TEST(ChannelView, CountNamesTheBand) {
    EXPECT_EQ(channelViewCount(0, 3), "2.4GHz: 3 AP");
    EXPECT_EQ(channelViewCount(2, 0), "6GHz: 0 AP");
    EXPECT_EQ(channelViewCount(9, 1), "5GHz: 1 AP");
}

}  // namespace
}  // namespace nimbrela
