// Where the monitor draws: layout, curve points and gaps, small-graph cells,
// legend rows and hit tests, palette, and the channel chart's axes and bumps.

#include <gtest/gtest.h>

#include <cmath>

#include "monitor/ChannelChart.h"
#include "monitor/ChartLabels.h"
#include "monitor/ChartSelection.h"
#include "monitor/GraphLegend.h"
#include "monitor/GraphPlot.h"
#include "monitor/HistoryGraph.h"
#include "monitor/MonitorLayout.h"

namespace nimbrela {
namespace {

// The palette index wraps after eight colours, so index 9 gives the same colour as index 1. Fading
// moves each channel three quarters of the way to 255 and drops the fraction: 192 + 63 × 3/4 =
// 239.25 gives 239, and white stays white.
TEST(MonitorPalette, EightColoursRepeatAndFadeThreeQuartersToWhite) {
    EXPECT_EQ(graphColor(0), (Rgb{0, 0, 192}));
    EXPECT_EQ(graphColor(5), (Rgb{255, 128, 0}));
    EXPECT_EQ(graphColor(7), (Rgb{64, 64, 64}));
    EXPECT_EQ(graphColor(9), graphColor(1));
    EXPECT_EQ(fadeColor({0, 0, 192}), (Rgb{191, 191, 239}));    // 0 + 765/4, 192 + 189/4
    EXPECT_EQ(fadeColor({255, 128, 0}), (Rgb{255, 223, 191}));  // 128 + 381/4
    EXPECT_EQ(fadeColor({64, 64, 64}), (Rgb{207, 207, 207}));
    EXPECT_EQ(fadeColor(kWhite), kWhite);
}

TEST(MonitorLayout, AreasFollowTheTargetCountAndTheWindowSize) {
    // Sizes here are twips, and pixel figures are written times 15. The areas stack with 90-twip
    // gaps and a 90-twip bottom margin. The width is the window less 60 each side: 8400 − 120 =
    // 8280.
    MonitorLayout l = monitorLayout(8400, 7200, 0);
    EXPECT_EQ(l.left, 60);
    EXPECT_EQ(l.width, 8280);
    EXPECT_EQ(l.listTop, 420);
    EXPECT_EQ(l.listHeight, 96 * 15);
    EXPECT_EQ(l.graphTop, 420 + 1440 + 90);
    // The graph takes what is left. 7200 less its top 1950, the event list's 1350 and two 90-twip
    // gaps leaves 3720, and the event list starts 90 below that.
    EXPECT_EQ(l.graphHeight, 7200 - 1950 - 1350 - 180);
    EXPECT_EQ(l.eventTop, 1950 + 3720 + 90);
    EXPECT_EQ(l.eventHeight, 1350);

    l = monitorLayout(8400, 7200, 3);
    // Each target adds an 18-pixel row to the 96 pixels the list needs with none.
    EXPECT_EQ(l.listHeight, (18 * 3 + 96) * 15);
    // A small window keeps the minimum width and graph height.
    l = monitorLayout(1000, 1000, 16);
    // A window of 1000 twips is below both floors, so the width is raised to 3000 and the graph
    // height to 1500.
    EXPECT_EQ(l.width, 3000);
    EXPECT_EQ(l.graphHeight, 1500);
}

TEST(MonitorLayout, ListGivesWayAndEverythingStaysInsideTheWindow) {
    // Across window heights and every target count, the list keeps at least its least height and
    // at most what its rows need. The areas stay in order top to bottom, and the event list never
    // passes the window's bottom.
    for (const int height : {4080, 7200, 9000, 12000})
        for (int targets = 0; targets <= kMonitorSlots; ++targets) {
            const MonitorLayout l = monitorLayout(8400, height, targets);
            EXPECT_GE(l.listHeight, monitorListLeastTwips());
            EXPECT_LE(l.listHeight, (18 * targets + 96) * 15);
            EXPECT_GE(l.graphTop, l.listTop + l.listHeight);
            EXPECT_GE(l.graphHeight, 1500);
            EXPECT_GE(l.eventTop, l.graphTop + l.graphHeight);
            EXPECT_LE(l.eventTop + l.eventHeight, height) << height << " twips, " << targets << " targets";
        }
    // Sixteen targets in the window's design size: the list scrolls, the event
    // list stays inside, and the graph holds four rows of small graphs at their least size.
    const MonitorLayout l = monitorLayout(8400, 7200, 16);
    // Sixteen targets would need 384 pixels (5760 twips) of list, more than 7200 leaves. The list
    // is cut short instead of the graph, which keeps 280 pixels: four 60-pixel cells with 8-pixel
    // gaps and margins.
    EXPECT_LT(l.listHeight, (18 * 16 + 96) * 15);
    EXPECT_LE(l.eventTop + l.eventHeight, 7200);
    EXPECT_GE(l.graphHeight, (4 * (60 + 8) + 8) * 15);
}

TEST(MonitorSmallGraphs, LevelLabelsStayBelowTheTitleAndApart) {
    struct Case {
        const char* what;
        PlotRect plot;
        int minTop;
        int maxBottom;
        std::vector<int> tops;
    };
    // Labels 13 pixels high, centred on their lines where there is room.
    const std::vector<Case> cases = {
        {"a tall plot: every label at its line", {30, 20, 100, 280}, 0, 400, {14, 94, 174, 254}},
        {"under a title: the top label moves down", {30, 14, 100, 280}, 14, 400, {14, 88, 168, 248}},
        {"a least cell: every other label", {30, 14, 100, 32}, 14, 60, {14, -1, 27, -1}},
        {"no room below: the bottom label goes", {30, 20, 100, 70}, 0, 82, {14, 34, 54, -1}},
    };
    // A top of -1 marks a label that is not drawn. In the last case the lines fall at 20, 40, 60
    // and 80, and the fourth label would end at 74 + 13 = 87, past maxBottom 82.
    for (const Case& c : cases) EXPECT_EQ(levelLabelTops(c.plot, 13, c.minTop, c.maxBottom), c.tops) << c.what;
}

TEST(MonitorCurves, PointsClampAndMarkersLeaveGaps) {
    const PlotRect p{30, 6, 300, 280};
    // One sample sits at the plot's left and draws nothing.
    EXPECT_EQ(sampleX(0, 1, p), 30);
    const int32_t one[] = {-50};
    EXPECT_TRUE(curveSegments(one, p).empty());
    // Samples spread evenly from the plot's left to its right edge. The fourth of four lands at 30
    // + 300 = 330, the second at 30 + 300/3 = 130.
    EXPECT_EQ(sampleX(3, 4, p), 330);
    EXPECT_EQ(sampleX(1, 4, p), 130);

    // The plot spans -30 dBm at its top to -100 at its bottom, 70 dB over 280 pixels, and stronger
    // or weaker levels clamp to the edges. -50 is 20 dB down: 6 + 280 × 20/70 = 86.
    EXPECT_EQ(levelY(-30, p), 6);
    EXPECT_EQ(levelY(-20, p), 6);
    EXPECT_EQ(levelY(-25, p), 6);
    EXPECT_EQ(levelY(-100, p), 286);
    EXPECT_EQ(levelY(-110, p), 286);
    EXPECT_EQ(levelY(-50, p), 286 - 200);

    // A value of 1 is not a level; it breaks the curve. Only samples 2 and 3 are adjacent readings
    // here, so the one segment runs from x 230 to 330. The lone readings in the next case join
    // nothing.
    const int32_t gap[] = {-60, 1, -60, -70};
    EXPECT_EQ(curveSegments(gap, p), (std::vector<Segment>{{230, levelY(-60, p), 330, levelY(-70, p)}}));
    const int32_t lone[] = {1, -60, 1, -60};
    EXPECT_TRUE(curveSegments(lone, p).empty());
}

TEST(MonitorSmallGraphs, ColumnsRowsAndCells) {
    // Five graphs take four columns and two rows. Each cell gets an equal share of the area after
    // 40 pixels of width and 24 of height go to margins and gaps: 560/4 = 140 and 276/2 = 138.
    SmallGrid g = smallGrid(5, 600, 300);
    EXPECT_EQ(g.cols, 4);
    EXPECT_EQ(g.rows, 2);
    EXPECT_EQ(g.cellWidth, (600 - 40) / 4);
    EXPECT_EQ(g.cellHeight, (300 - 24) / 2);
    const Cell fifth = smallCell(g, 4);
    // The fifth graph opens the second row. It sits 8 pixels in, below the first row's cell and
    // two 8-pixel gaps. Its plot leaves 30 pixels on the left, 14 for a title on top, and 36 and
    // 28 of the cell's width and height in all.
    EXPECT_EQ(fifth.x, 8);
    EXPECT_EQ(fifth.y, g.cellHeight + 16);
    const PlotRect p = smallPlot(fifth);
    EXPECT_EQ(p.left, 38);
    EXPECT_EQ(p.top, fifth.y + 14);
    EXPECT_EQ(p.width, g.cellWidth - 36);
    EXPECT_EQ(p.height, g.cellHeight - 28);

    // Up to three graphs sit in one row, one column each.
    for (int n : {1, 2, 3}) EXPECT_EQ(smallGrid(n, 600, 300).cols, n);
    // Sixteen graphs cannot fit in 100 × 100, so cells stay at their least 80 × 60 rather than
    // shrinking. A plot likewise never drops below 20 × 20, although 50 − 36 and 40 − 28 would
    // give 14 and 12.
    g = smallGrid(16, 100, 100);  // too small: the minimum cell
    EXPECT_EQ(g.cellWidth, 80);
    EXPECT_EQ(g.cellHeight, 60);
    EXPECT_EQ(smallPlot({0, 0, 50, 40}).width, 20);
    EXPECT_EQ(smallPlot({0, 0, 50, 40}).height, 20);
}

TEST(MonitorLegend, ScrollingStopsWhereTheLastRowShowsTheLastEntry) {
    struct Case {
        int entries, rows, scrolled, first;
        const char* what;
    } cases[] = {
        {23, 10, 0, 0, "not scrolled"},
        {23, 10, 5, 5, "scrolled part of the way"},
        {23, 10, 13, 13, "the last entry in the last row"},
        {23, 10, 40, 13, "scrolled past the end"},
        {23, 10, -3, 0, "scrolled above the start"},
        {7, 10, 2, 0, "all fit: nothing to scroll"},
        {0, 0, 4, 0, "no entries"},
    };
    // The first row is the scroll clamped to 0 … entries − rows, so 23 entries in 10 rows stop at
    // 13. With no more entries than rows, the clamp is 0.
    for (const Case& c : cases) EXPECT_EQ(legendFirstRow(c.entries, c.rows, c.scrolled), c.first) << c.what;
}

TEST(MonitorLegend, OverlayAndChartLegendsCountTheRowsTheyHide) {
    const PanelText large{19, 13, 0};  // a font half as large again
    struct Case {
        bool chart;
        int height, entries, scrolled;
        PanelText text;
        int rowsDrawn, first, hidden;
        const char* what;
    } cases[] = {
        {false, 120, 16, 0, {}, 7, 0, 9, "overlay: rows while the next y stays at most 96"},
        {false, 120, 16, 99, {}, 7, 9, 9, "overlay scrolled to its end"},
        {false, 120, 5, 3, {}, 5, 0, 0, "overlay: all fit"},
        {true, 300, 23, 0, {}, 19, 0, 4, "chart: rows from 10 while the next y stays at most 274"},
        {true, 300, 23, 2, {}, 19, 2, 4, "chart scrolled"},
        {true, 300, 23, 0, large, 13, 0, 10, "chart in a larger font: taller rows, fewer fit"},
        {true, 300, 0, 0, {}, 0, 0, 0, "chart without entries"},
    };
    for (const Case& c : cases) {
        // Hidden rows are the entries less the rows drawn, so 16 entries with 7 drawn hide 9 and
        // scroll to at most 9. A chart of height 300 draws rows from y 10 every 14 pixels while a
        // row starts at or above 274: 10 + 14 × 18 = 262 is the 19th.
        const Legend l = c.chart ? chartLegend(600, c.height, c.entries, c.scrolled, c.text)
                                 : overlayLegend(600, c.height, c.entries, c.scrolled, c.text);
        EXPECT_EQ(l.rowsDrawn, c.rowsDrawn) << c.what;
        EXPECT_EQ(l.first, c.first) << c.what;
        EXPECT_EQ(legendRowsHidden(l), c.hidden) << c.what;
        EXPECT_EQ(l.entries, c.entries) << c.what;
    }
}

TEST(MonitorLegend, RowsStopAtTheAreaBottomAndHitsFollowDrawnRows) {
    // Overlay of height 120: ph 100, rows while the next y <= 96.
    EXPECT_EQ(legendRowCount(16, 8, 96), 7);  // rows at 8 … 92; the 7th row makes y 106
    EXPECT_EQ(legendRowCount(3, 8, 96), 3);
    EXPECT_EQ(legendRowCount(5, 8, 0), 1);  // the first row is always drawn

    // The legend starts 4 pixels right of the plot's right edge 330 and ends 6 pixels before the
    // given width.
    Legend l = legendBox(PlotRect{30, 6, 300, 100}, 596, 8);
    EXPECT_EQ(l.left, 334);
    EXPECT_EQ(l.right, 590);
    l.rowsDrawn = 5;
    // Both edges 334 and 590 count as inside. Each row is 14 pixels tall starting at 8, so y 8 +
    // 28 + 13 = 49 is the last pixel of row 2.
    EXPECT_EQ(legendHit(l, 334, 8), 0);
    EXPECT_EQ(legendHit(l, 590, 8 + 14 * 2 + 13), 2);
    EXPECT_EQ(legendHit(l, 333, 20), -1);
    EXPECT_EQ(legendHit(l, 591, 20), -1);
    EXPECT_EQ(legendHit(l, 400, 7), -1);
    EXPECT_EQ(legendHit(l, 400, 8 + 14 * 5), -1);  // below the drawn rows

    // Scrolled: the rows show later entries, and a hit gives the entry, not the row.
    l.first = 9;
    // Hits add the first row shown, so row 0 answers 9 and row 4 answers 13, while y 78 still
    // falls below the five drawn rows.
    EXPECT_EQ(legendHit(l, 334, 8), 9);
    EXPECT_EQ(legendHit(l, 590, 8 + 14 * 4 + 13), 13);
    EXPECT_EQ(legendHit(l, 400, 8 + 14 * 5), -1);

    MonitorSlot s;
    s.bssid = "AA:BB:CC:DD:EE:01";
    s.rssi = -61;
    s.inRange = true;
    // An empty SSID shows as "(no SSID)".
    EXPECT_EQ(overlayLegendText(s), "(no SSID) AA:BB:CC:DD:EE:01 -61dBm");
    s.ssid = "Office";
    s.inRange = false;
    // Out of range, the out-of-range word replaces the reading although rssi still holds -61.
    EXPECT_EQ(overlayLegendText(s), "Office AA:BB:CC:DD:EE:01 圏外");
}

TEST(MonitorChart, BandsAxesAndHalfSpans) {
    constexpr Band k24 = Band::Ghz2_4, k5 = Band::Ghz5, k6 = Band::Ghz6;
    struct {
        int ch;
        Band band;
    } bands[] = {{1, k24},  {14, k24}, {15, k6}, {31, k6}, {32, k5}, {37, k5},
                 {177, k5}, {178, k6}, {0, k6},  {-3, k6}, {233, k6}};
    // The cases pin the boundaries: 14/15 leaves 2.4 GHz, 31/32 enters 5 GHz, and 177/178 leaves
    // it. 0, negatives and 233 fall to 6 GHz.
    for (auto b : bands) EXPECT_EQ(bandOfChannel(b.ch), b.band) << b.ch;

    struct {
        int width;
        Band band;
        int span;
    } spans[] = {{20, k24, 2}, {40, k24, 4}, {0, k24, 2},  {5, k24, 1},  {20, k5, 2},  {80, k5, 8},
                 {160, k6, 16}, {0, k5, 2},  {10, k6, 1}, {-5, k5, 2}, {40, Band::Unknown, 4}, {320, k6, 32}};
    // Channel numbers lie 5 MHz apart in every band: a channel W MHz wide
    // reaches W/10 channel numbers either side of its centre.
    for (auto s : spans)
        EXPECT_EQ(bumpExtent({36, s.width, -50, s.band, "", "X"}).halfSpan, s.span) << s.width << " " << bandText(s.band);

    // The plot is 304 × 276 with its left at 30 and its top at 8, leaving the right of a 600-pixel
    // area to the legend. A 100 × 30 area still gets the least 60 × 40.
    const PlotRect p = chartPlot(600, 300);
    EXPECT_EQ(p.width, 304);
    EXPECT_EQ(p.height, 276);
    EXPECT_EQ(chartPlot(100, 30).width, 60);
    EXPECT_EQ(chartPlot(100, 30).height, 40);
    const BandAxis five = bandAxis(1);
    // The 5 GHz axis (index 1) puts channel 28 at the left and 173 at the right, 145 channel
    // numbers over 304 pixels. Channel 36 lands at 30 + 2432/145, with the integer part giving 46.
    EXPECT_EQ(channelX(28, five, p), 30);
    EXPECT_EQ(channelX(173, five, p), 334);
    EXPECT_EQ(channelX(36, five, p), 30 + (304 * 8) / 145);
    EXPECT_EQ(bandAxis(0).axisMin, -1);
    EXPECT_EQ(bandAxis(2).step, 16);
}

TEST(MonitorChart, BumpSpansItsWidthAndPeaksAtItsRssi) {
    const PlotRect p = chartPlot(600, 300);
    const BandAxis axis = bandAxis(1);
    // 80 MHz on 36~48, primary 36: edges 34 and 50, flat over 36 … 48.
    const BandAp e{36, 80, -40, Band::Ghz5, "Office", "AA:BB:CC:DD:EE:01", ChannelSpan{36, 1, 42, 0}};
    // Each bump has 61 points in three runs of 20 steps: a rise from the lower edge to the lowest
    // channel, a flat top, and a fall. For 80 MHz on 42, the edges are 42 ± 8 = 34 and 50, and the
    // top runs from 36 to 48.
    const std::vector<Point> pts = bumpPoints(e, axis, p);
    ASSERT_EQ(pts.size(), 61u);
    const int base = 8 + 276;
    // -40 dBm is 60 of the 70 dB between -100 and -30, so the peak stands 60 × 276/70 = 236 pixels
    // above the base line at 284.
    const int pk = (60 * 276) / 70;
    const auto xOf = [&](double ch) { return 30 + static_cast<int>(std::nearbyint((ch - 28) * 304 / 145)); };
    EXPECT_EQ(bumpPeak(-40, p), pk);
    EXPECT_EQ(pts.front(), (Point{xOf(34), base}));
    EXPECT_EQ(pts.back(), (Point{xOf(50), base}));
    EXPECT_EQ(pts[30], (Point{xOf(42), base - pk}));
    EXPECT_EQ(pts[20], (Point{xOf(36), base - pk}));
    EXPECT_EQ(pts[40], (Point{xOf(48), base - pk}));
    // Point 10 is halfway up the raised-cosine rise from 34 to 36, at channel 35 and half the peak
    // height.
    EXPECT_EQ(pts[10], (Point{xOf(35), base - static_cast<int>(std::nearbyint(pk * 0.5))}));
    // The primary is marked: a line from the base line up to the bump at 36.
    EXPECT_EQ(primaryMark(e, axis, p), (std::pair{Point{xOf(36), base}, Point{xOf(36), base - pk}}));

    // A 20 MHz bump is a raised cosine over its 20 MHz, with no mark.
    const BandAp narrow{44, 20, -40, Band::Ghz5, "", "X", ChannelSpan{44, 0, 0, 0}};
    const std::vector<Point> one = bumpPoints(narrow, axis, p);
    ASSERT_EQ(one.size(), 61u);
    // 20 MHz on 44 reaches 2 channel numbers either side, so it spans 42 to 46. With no flat part,
    // point 15 lies a quarter of the way across, at 43 and half height.
    EXPECT_EQ(one.front(), (Point{xOf(42), base}));
    EXPECT_EQ(one.back(), (Point{xOf(46), base}));
    EXPECT_EQ(one[30], (Point{xOf(44), base - pk}));
    EXPECT_EQ(one[15], (Point{xOf(43), base - static_cast<int>(std::nearbyint(pk * 0.5))}));
    EXPECT_FALSE(primaryMark(narrow, axis, p));

    // 80+80: a bump over each segment, the second after the first.
    const BandAp split{36, 80, -40, Band::Ghz5, "", "X", ChannelSpan{36, 1, 42, 106}};
    const std::vector<Point> two = bumpPoints(split, axis, p);
    // Two segments give two 61-point bumps back to back. The second is centred on 106 with edges
    // 98 and 114, so point 61 + 30 = 91 is its peak.
    ASSERT_EQ(two.size(), 122u);
    EXPECT_EQ(two[60], (Point{xOf(50), base}));
    EXPECT_EQ(two[61], (Point{xOf(98), base}));
    EXPECT_EQ(two[91], (Point{xOf(106), base - pk}));
    EXPECT_EQ(two.back(), (Point{xOf(114), base}));

    EXPECT_TRUE(bumpPoints({36, 20, std::nullopt, Band::Ghz5, "", "X"}, axis, p).empty());  // no reading: not drawn
    // Any level at or above -30 puts the peak at the plot top, y 8.
    EXPECT_EQ(bumpPoints({36, 20, 0, Band::Ghz5, "", "X"}, axis, p)[30].y, 8);              // 0 dBm is a reading
    EXPECT_EQ(bumpPoints({36, 20, -10, Band::Ghz5, "", "X"}, axis, p)[30].y, 8);            // clamped to -30
}

TEST(MonitorChart, TableViewSelectionAndTexts) {
    MonitorSlots m;
    // Targets are given as BSSID, SSID, channel, RSSI, in range, width, and an optional band and
    // span.
    m.refresh({{"AA:BB:CC:DD:EE:01", "Six", 37, -50, true, 160, Band::Ghz6, ChannelSpan{37, 0, 47, 0}},
               {"AA:BB:CC:DD:EE:02", "", 5, -60, true, 20, Band::Ghz2_4},
               {"AA:BB:CC:DD:EE:03", "Gone", 44, 0, false, 0},
               {"AA:BB:CC:DD:EE:04", "Five", 100, -70, true, 80, Band::Ghz5},
               {"AA:BB:CC:DD:EE:05", "NoBand", 6, -70, true, 20}});
    const std::vector<BandAp> table = chartTableFromSlots(m);
    ASSERT_EQ(table.size(), 4u);           // in-range targets only
    // A given band wins over the channel number, which alone would put 37 in 5 GHz.
    EXPECT_EQ(table[0].band, Band::Ghz6);  // a 6 GHz AP on channel 37 stays in 6 GHz
    EXPECT_EQ(bumpExtent(table[0]), (ChannelExtent{37, 47, 16, 0}));  // drawn around the centre its elements name
    EXPECT_EQ(table[1].band, Band::Ghz2_4);
    EXPECT_EQ(table[3].band, Band::Ghz2_4);  // without a band, the channel number decides
    // The view lists the table indices in the chosen band, in table order.
    EXPECT_EQ(chartView(table, 1), (std::vector<int>{2}));
    EXPECT_EQ(chartView(table, 0), (std::vector<int>{1, 3}));
    EXPECT_EQ(chartView(table, 2), (std::vector<int>{0}));
    // The scan's entries of an unknown band are charted with 5 GHz.
    const std::vector<BandAp> scanned{{0, 20, -50, Band::Unknown, "odd", "AA:BB:CC:DD:EE:05"},
                                      {6, 20, -50, Band::Ghz2_4, "", "AA:BB:CC:DD:EE:06"}};
    // An unknown band goes to the 5 GHz index even for channel 0, which bandOfChannel puts in 6
    // GHz.
    EXPECT_EQ(chartView(scanned, 1), (std::vector<int>{0}));
    EXPECT_EQ(chartView(scanned, 0), (std::vector<int>{1}));

    ChartSelection sel;
    // With nothing marked every AP is shown. Once one is marked, only marked ones are shown.
    EXPECT_TRUE(sel.shown("AA:BB:CC:DD:EE:01"));
    EXPECT_FALSE(sel.marked("AA:BB:CC:DD:EE:01"));
    // Marking ignores letter case: the lower-case toggle marks the upper-case BSSID, and toggling
    // it again unmarks it.
    sel.toggle("aa:bb:cc:dd:ee:04");
    EXPECT_TRUE(sel.marked("AA:BB:CC:DD:EE:04"));
    EXPECT_FALSE(sel.shown("AA:BB:CC:DD:EE:01"));
    sel.toggle("AA:BB:CC:DD:EE:04");  // again: empty, all shown
    EXPECT_TRUE(sel.list().empty());
    // Three hundred distinct marks leave the list at 256.
    for (int i = 0; i < 300; ++i) sel.toggle("B" + std::to_string(i));
    EXPECT_EQ(sel.list().size(), 256u);

    // A marked AP's legend text gets the "[選]" prefix.
    EXPECT_EQ(chartLegendText(table[0], true), "[選] Six AA:BB:CC:DD:EE:01 -50dBm");
    EXPECT_EQ(chartLegendText(table[1], false), "(no SSID) AA:BB:CC:DD:EE:02 -60dBm");
    EXPECT_EQ(chartEmptyText(2), "(このバンドのモニタ対象なし)");
    EXPECT_EQ(chartEmptyText(0), "(モニタ対象なし。一覧でAPをクリック)");
}

TEST(MonitorChart, AxisNumbersThatWouldRunTogetherAreLeftOut) {
    struct Case {
        const char* what;
        std::vector<AxisSpan> labels;
        std::vector<bool> shown;
    };
    const std::vector<Case> cases = {
        {"room for all", {{0, 12}, {20, 32}, {40, 52}}, {true, true, true}},
        {"every other one in a narrow window", {{0, 18}, {15, 33}, {30, 48}, {45, 63}}, {true, false, true, false}},
        {"a gap under three pixels counts as touching", {{0, 10}, {12, 22}, {13, 23}}, {true, false, true}},
        {"a number left out does not block the next", {{0, 18}, {16, 34}, {21, 39}}, {true, false, true}},
    };
    // Labels are kept left to right, and each one needs its left at least 3 pixels past the right
    // edge of the last kept one. A dropped label is not that edge, so 21 is measured from 18, not
    // 34.
    for (const Case& c : cases) EXPECT_EQ(axisLabelsShown(c.labels), c.shown) << c.what;
}

TEST(MonitorChart, TheCaptionMovesAsideInsteadOfANumber) {
    struct Case {
        const char* what;
        std::vector<AxisSpan> labels;
        int preferred;
        int left;
    };
    // Numbers at 0..12, 40..52, 60..72, 80..92; the caption is 12 wide, the area 0..200.
    const std::vector<AxisSpan> numbers{{0, 12}, {40, 52}, {60, 72}, {80, 92}};
    const std::vector<Case> cases = {
        {"free at its place", numbers, 20, 20},
        {"on a number: to the nearest free side", numbers, 70, 95},
        {"between numbers too close together: past them", numbers, 44, 25},
        {"past the right end: inside the area", {{180, 198}}, 190, 165},
    };
    for (const Case& c : cases) {
        const std::vector<bool> shown = axisLabelsShown(c.labels);
        // The caption, 12 wide, must keep 3 pixels from every shown number. At 70 it would hit
        // 60..72, and no place fits left of that between 52 and 60, so it moves past 92 + 3 to 95.
        // From 44, the nearest free place is 25, since 25 + 15 = 40. At 190 it is pulled inside
        // 200 and left of 180 − 15 = 165.
        const int x = axisCaptionLeft(c.labels, shown, 12, c.preferred, 0, 200);
        EXPECT_EQ(x, c.left) << c.what;
        for (size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_TRUE(shown[i]) << c.what;
            EXPECT_TRUE(x + 12 + 3 <= c.labels[i].left || c.labels[i].right + 3 <= x) << c.what;
        }
    }
}

TEST(MonitorChart, NumbersOverTheBumpsAreNeverWrittenOverEachOther) {
    struct Case {
        const char* what;
        std::vector<PeakLabel> labels;
        std::vector<int> tops;
    };
    // Numbers 14 wide and 13 high, none above y 0.
    const std::vector<Case> cases = {
        {"apart: each at its place", {{36, 50, 100, 14, 13}, {100, 200, 60, 14, 13}}, {100, 60}},
        {"the same channel lower down: said once", {{36, 50, 100, 14, 13}, {36, 50, 108, 14, 13}}, {100, -1}},
        {"a neighbour in the way: just above it", {{100, 234, 173, 21, 13}, {104, 246, 182, 21, 13}}, {173, 160}},
        {"the same channel where one moved up: said once",
         {{48, 85, 20, 14, 13}, {52, 96, 20, 14, 13}, {52, 96, 7, 14, 13}},
         {20, 7, -1}},
        {"above both in the way",
         {{100, 234, 173, 21, 13}, {104, 246, 160, 21, 13}, {108, 240, 182, 21, 13}},
         {173, 160, 147}},
        {"no room above: left out", {{48, 85, 5, 14, 13}, {52, 96, 5, 14, 13}}, {5, -1}},
        {"above the top: at the top", {{36, 50, -4, 14, 13}}, {0}},
    };
    // A label whose first field matches an earlier label's is dropped as -1. One that overlaps a
    // placed label horizontally and vertically moves up to end where that label starts: 173 − 13 =
    // 160, then 147. A label that would pass above y 0 is dropped, but one asked for above 0 alone
    // is set at 0.
    for (const Case& c : cases) EXPECT_EQ(peakLabelTops(c.labels, 0), c.tops) << c.what;
}

}  // namespace
}  // namespace nimbrela
