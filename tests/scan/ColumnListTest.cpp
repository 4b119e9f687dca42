// The list's geometry and cell rules: metrics per font size, column positions,
// cell texts and colours, backgrounds, the signal bar, scroll ranges, panel
// placement and click rows.

#include <gtest/gtest.h>

#include "scan/ColumnList.h"
#include "support/ApFields.h"
#include "support/TypedValues.h"

namespace nimbrela {
namespace {

// Font 3 gets the same metrics as font 6, and font 40 the same as font 16, so sizes outside 6–16
// take the values at the nearer end of that span.
TEST(ColumnListTest, MetricsFollowTheFontSizeWithFloors) {
    struct Case {
        int font, row, header, title;
    };
    for (const Case& k :
         {Case{6, 16, 14, 20}, Case{9, 22, 16, 22}, Case{16, 36, 23, 29}, Case{3, 16, 14, 20}, Case{40, 36, 23, 29}}) {
        const ListMetrics m = listMetrics(k.font);
        EXPECT_EQ(m.rowHeight, k.row) << k.font;
        EXPECT_EQ(m.headerHeight, k.header) << k.font;
        EXPECT_EQ(m.titleHeight, k.title) << k.font;
    }
}

// A font whose texts are `perByte` pixels wide per byte and `line` pixels high.
ListFontMeasure fakeFont(int perByte, int line) {
    ListFontMeasure m;
    m.textWidth = [perByte](std::string_view s) { return perByte * static_cast<int>(s.size()); };
    m.lineHeight = line;
    m.titleLineHeight = line + line / 4;
    return m;
}

// The last case keeps 16 pt but uses wider and taller glyphs, so the measured font, not the point
// size, must drive the widths.
TEST(ColumnListTest, ColumnsAndRowsHoldTheirTextsInTheFontMeasured) {
    struct Case {
        int points, perByte, line;
    };
    for (const Case& k : {Case{6, 4, 9}, Case{9, 6, 13}, Case{12, 8, 17}, Case{16, 11, 22}, Case{16, 14, 30}}) {
        const ListFontMeasure font = fakeFont(k.perByte, k.line);
        // Metrics built from a measured font may grow past the designed ones for the same size,
        // but they never shrink below them.
        const ListMetrics m = listMetrics(k.points, font);
        const ListMetrics designed = listMetrics(k.points);
        EXPECT_GE(m.rowHeight, designed.rowHeight);
        EXPECT_GE(m.rowHeight, k.line + 4) << k.points;
        EXPECT_GE(m.headerHeight, k.line + 2) << k.points;
        EXPECT_GE(m.titleHeight, font.titleLineHeight + 3) << k.points;
        for (int c = 0; c < kListColumns; ++c) {
            // Each header must hold its title plus the sort mark. In the fake font "▼" adds three
            // bytes' width, so a 5-byte title at 11 px per byte needs 88 px.
            EXPECT_GE(m.columnWidth[c], font.textWidth(std::string(kApColumns[c].title) + "▼")) << c;
            // Columns keep their designed proportions as the font grows.
            EXPECT_GE(m.columnWidth[c], kApColumns[c].width * k.points / 9) << c;
        }
        // A BSSID of the widest digits fits its column, and so the channel column starts after it.
        EXPECT_GE(m.columnWidth[kColBssid], font.textWidth("DD:DD:DD:DD:DD:DD"));
        // "188~216 P188" is treated as the widest channel text this check needs to fit. At 14 px
        // per byte its 12 bytes need 168 px.
        EXPECT_GE(m.columnWidth[kColChannel], font.textWidth("188~216 P188"));
        // A panel 8000 wide keeps the bar above its floor, so these position checks are not
        // disturbed by squeezing.
        const ColumnLayout l = layoutColumns(8000, allColumnsShown(), m);
        EXPECT_GE(l.columnX[kColChannel], l.columnX[kColBssid] + font.textWidth("DD:DD:DD:DD:DD:DD") + 4);
        // The bar's "100%" stays inside the panel.
        EXPECT_LE(l.barX + l.barWidth + 3 + font.textWidth("100%"), 8000);
    }
    // A font no larger than the design font keeps the designed widths at 9 pt,
    // the sort mark beside every title included.
    EXPECT_EQ(listMetrics(9, fakeFont(3, 12)).columnWidth, designColumnWidths());
}

// Fitting uses the layout's own column widths. An empty entry with empty row facts must still give
// a width from zero up to the column's width.
TEST(ColumnListTest, EveryCellTextIsFittedToItsColumn) {
    const ListMetrics m = listMetrics(16, fakeFont(11, 22));
    const ColumnLayout l = layoutColumns(3000, allColumnsShown(), m);
    ApEntry e;
    for (int c = 0; c < kListColumns; ++c) {
        // The bar column is drawn as a bar rather than as text, so it has no fitted cell.
        if (c == kBarColumn) continue;
        const CellContent cell = cellContent(c, e, RowFacts{}, l);
        EXPECT_GE(cell.fitWidth, 0) << c;
        EXPECT_LE(cell.fitWidth, l.columnWidth[c]) << c;
    }
}

// kListOrder must be a permutation of the column indices with the bar at its end. Any index
// counted twice or left out fails here.
TEST(ColumnListTest, TheListOrderHoldsEveryListColumnOnceWithTheBarLast) {
    std::array<int, kListColumns> seen{};
    for (const int c : kListOrder) {
        ASSERT_GE(c, 0);
        ASSERT_LT(c, kListColumns);
        ++seen[static_cast<size_t>(c)];
    }
    for (int c = 0; c < kListColumns; ++c) EXPECT_EQ(seen[static_cast<size_t>(c)], 1) << c;
    EXPECT_EQ(kListOrder.back(), kBarColumn);
    // The link count stands beside the group size.
    const ColumnLayout l = layoutColumns(3000, allColumnsShown());
    // The link column starts exactly one group-size width plus the 4-pixel gap after the
    // group-size column, so it follows it directly in the list order.
    EXPECT_EQ(l.columnX[kColLinks], l.columnX[kColGroupSize] + kApColumns[kColGroupSize].width + 4);
}

TEST(ColumnListTest, ColumnsFollowEachOtherWithGapsAndTheBarFillsTheRest) {
    ColumnVisibility all = allColumnsShown();
    const ColumnLayout l = layoutColumns(2000, all);
    // The first column starts 6 pixels in. The 124 that follows is the SSID column's advance, its
    // width plus the 4-pixel gap that the loop below adds.
    EXPECT_EQ(l.columnX[0], 6);
    EXPECT_EQ(l.columnX[1], 6 + 124);
    EXPECT_EQ(l.columnX[2], 6 + 124 + 82);
    int x = 6;
    for (const int c : kListOrder)
        if (c != kBarColumn) x += kApColumns[c].width + 4;
    EXPECT_EQ(l.barX, x);
    EXPECT_EQ(l.columnX[kBarColumn], x);
    // The bar takes whatever is left after the columns, less 38 pixels kept free on its right.
    EXPECT_EQ(l.barWidth, 2000 - x - 38);
    EXPECT_EQ(l.ssidLimit, 120);

    // A narrow panel keeps a bar of 24 pixels; columns run past the edge.
    EXPECT_EQ(layoutColumns(300, all).barWidth, 24);

    // Hiding the SSID moves everything else left by its width and gap.
    ColumnVisibility noSsid = all;
    noSsid[0] = false;
    const ColumnLayout h = layoutColumns(2000, noSsid);
    // A hidden column reports x = -1 and a zero SSID limit, so callers can tell it is not drawn.
    EXPECT_EQ(h.columnX[0], -1);
    EXPECT_EQ(h.ssidLimit, 0);
    for (int c = 1; c < kListColumns; ++c) EXPECT_EQ(h.columnX[c], l.columnX[c] - 124) << c;
    // The 124 pixels freed by the SSID go to the bar, because the bar is the only column that
    // stretches.
    EXPECT_EQ(h.barWidth, l.barWidth + 124);
}

TEST(ColumnListTest, AWidePanelScrollsSidewaysByItsColumnsWidth) {
    const ColumnVisibility all = allColumnsShown();
    // A default ListMetrics supplies the designed widths and the default barLabelRoom.
    const ListMetrics m;
    int x = 6;
    // Summing in column-index order gives the same total as list order, because every column
    // appears exactly once, as the order test checks.
    for (int c = 0; c < kListColumns; ++c)
        if (c != kBarColumn) x += kApColumns[c].width + 4;
    // Every column, the bar at its least 24 pixels and room for its "100%".
    EXPECT_EQ(columnsWidth(all, m), x + 24 + m.barLabelRoom);
    ColumnVisibility noSsid = all;
    noSsid[0] = false;
    EXPECT_EQ(columnsWidth(noSsid, m), columnsWidth(all, m) - 124);

    // Scrolled by 100 pixels every column starts 100 further left; the bar still fills the rest.
    const ColumnLayout home = layoutColumns(1000, all, m), scrolled = layoutColumns(1000, all, m, 100);
    for (int c = 0; c < kListColumns; ++c) EXPECT_EQ(scrolled.columnX[c], home.columnX[c] - 100) << c;
    // The furthest useful scroll is the content width less the panel width. There the bar sits at
    // its 24-pixel floor, and its label room ends exactly on the panel's right edge, 1000.
    const int right = columnsWidth(all, m) - 1000;  // scrolled to the end: the bar at its least, fully shown
    const ColumnLayout end = layoutColumns(1000, all, m, right);
    EXPECT_EQ(end.barWidth, 24);
    EXPECT_EQ(end.barX + end.barWidth + m.barLabelRoom, 1000);
}

// Every field the cells read is filled, so each column has a non-neutral text to check.
ApEntry sample() {
    ApEntry e;
    e.ssid = "Office";
    e.vendor = "Buffalo";
    e.bssid = testing::mac("00:1D:73:0A:BB:C4");
    e.band = Band::Ghz5;
    e.channel = 36;
    e.phy = "11ax";
    e.rssiDbm = -61;
    e.qualityPercent = 78;
    e.widthMhz = 80;
    e.bssColor = 12;
    e.stationCount = 4;
    e.channelUtilisationPercent = 23;
    testing::setWpa2Psk(e);
    e.maxRateMbps = 1201;
    e.beaconIntervalMs = 100;
    e.capabilityInfo = 0x111;
    e.uptime = testing::uptime(3, 4, 5);
    e.country = "JP";
    e.eirpDbm = 23;
    e.roaming = {.radioMeasurement = true, .bssTransition = true};
    e.meshId = "";
    // With an 80 MHz width, primary 36 and centre 42 are shown in the channel column as "36~48
    // P36".
    e.channelSpan = ChannelSpan{.primary = 36, .centre = 42};
    e.ieCap = "HT VHT HE";
    // 7999 ms is shown as "7秒", because the age is cut to whole seconds, not rounded.
    e.lastSeen = std::chrono::milliseconds(7999);
    return e;
}

TEST(ColumnListTest, CellTextsAndColours) {
    const ColumnLayout l = layoutColumns(2000, allColumnsShown());
    RowFacts f;
    f.estSpeed = 480;
    f.diagMarks = "OK";
    const ApEntry e = sample();
    // Entry i is the expected text of column i, for every column before the bar.
    const char* expected[kBarColumn] = {"Office",
                                        "Buffalo",
                                        "00:1D:73:0A:BB:C4",
                                        "36~48 P36",
                                        "80MHz",
                                        "11ax",
                                        "WPA2-PSK(AES)",
                                        "-61",
                                        "12",
                                        "4",
                                        "23%",
                                        "1201",
                                        "100ms",
                                        "EPS",
                                        "3:04:05",
                                        "JP",
                                        "23dBm",
                                        "kv",
                                        "-",
                                        "-",
                                        "480M",
                                        "OK",
                                        "HT VHT HE"};
    for (int c = 0; c < kBarColumn; ++c) EXPECT_EQ(cellContent(c, e, f, l).text, expected[c]) << c;
    // The last-seen and link cells are read by their named indices. The link cell shows "-" until
    // RowFacts gives a link count.
    EXPECT_EQ(cellContent(kColLastSeen, e, f, l).text, "7秒");
    EXPECT_EQ(cellContent(kColLinks, e, f, l).text, "-");
    f.linkCount = 3;
    EXPECT_EQ(cellContent(kColLinks, e, f, l).text, "3");
    // Colours come from the cell, not the row: SSID black, vendor grey, BSSID blue, and column 21
    // (the diagnosis marks, here "OK") green.
    EXPECT_EQ(cellContent(0, e, f, l).color, kBlack);
    EXPECT_EQ(cellContent(1, e, f, l).color, (Rgb{96, 96, 96}));
    EXPECT_EQ(cellContent(2, e, f, l).color, (Rgb{0, 0, 192}));
    EXPECT_EQ(cellContent(21, e, f, l).color, (Rgb{0, 128, 0}));
    EXPECT_EQ(cellContent(7, e, f, l).color, kBlack);
    // Fitting widths: SSID to its limit, the long texts to width - 4, every other text to its column.
    EXPECT_EQ(cellContent(0, e, f, l).fitWidth, 120);
    // These widths follow the rule in the comment above: SSID 120, vendor 74, BSSID 100, the long
    // texts in columns 18 and 22 at their width less 4, and RSSI 44.
    EXPECT_EQ(cellContent(1, e, f, l).fitWidth, 74);
    EXPECT_EQ(cellContent(6, e, f, l).fitWidth, 100);
    EXPECT_EQ(cellContent(18, e, f, l).fitWidth, 66);
    EXPECT_EQ(cellContent(22, e, f, l).fitWidth, 216);
    EXPECT_EQ(cellContent(7, e, f, l).fitWidth, 44);
}

// Values that mean "none" (zero, -1, empty, reset) turn into neutral texts. Connection and
// grouping also change the texts and colours.
TEST(ColumnListTest, NeutralValuesConnectedGroupingAndProblems) {
    const ColumnLayout l = layoutColumns(2000, allColumnsShown());
    ApEntry e = sample();
    e.connected = true;
    e.channelSpan.reset();
    e.widthMhz = 0;
    e.bssColor = -1;
    e.stationCount = -1;
    e.channelUtilisationPercent = -1;
    e.maxRateMbps = 0;
    e.capabilityInfo = 0;
    e.country = "";
    e.eirpDbm = 0;
    e.meshId = "mesh-1";
    // Without a reading the RSSI cell shows "-", unlike a numeric value.
    e.rssiDbm.reset();  // heard without a reading
    RowFacts f;
    f.grouping = true;
    f.groupSize = 3;
    f.estSpeed = 0;
    f.diagFlags = 1;
    f.diagMarks = "弱";
    // Column numbers are held as strings so that each row of this table has one element type. They
    // are parsed with stoi below.
    const char* expected[][2] = {{"0", "* Office"}, {"3", "36"},      {"4", "?"},  {"7", "-"},  {"8", "無効"},
                                 {"9", "-"},        {"10", "-"},      {"11", "-"}, {"13", "-"}, {"15", "-"},
                                 {"16", "-"},       {"18", "mesh-1"}, {"19", "3"}, {"20", "-"}, {"21", "弱"}};
    for (auto& [col, text] : expected) EXPECT_EQ(cellContent(std::stoi(col), e, f, l).text, text) << col;
    // A connected row draws its SSID in (0,128,192) and prefixes it with "* ". With a diagnosis
    // flag set, the BSSID and diagnosis cells turn red.
    EXPECT_EQ(cellContent(0, e, f, l).color, (Rgb{0, 128, 192}));
    EXPECT_EQ(cellContent(2, e, f, l).color, (Rgb{192, 0, 0}));
    EXPECT_EQ(cellContent(21, e, f, l).color, (Rgb{192, 0, 0}));
    e.bssColor = 0;
    // A BSS colour of 0 leaves the cell empty, while -1 gives "無効". The two are kept apart.
    EXPECT_EQ(cellContent(8, e, f, l).text, "");
    e.lastSeen.reset();
    EXPECT_EQ(cellContent(kColLastSeen, e, f, l).text, "-");
}

// A row turns grey only when its age is strictly greater than the limit. An age equal to the limit
// stays normal.
TEST(ColumnListTest, RowsOfApsNotHeardForLongerThanTheLimitAreGrey) {
    using std::chrono::milliseconds;
    struct Case {
        std::optional<milliseconds> lastSeen;
        milliseconds limit;
        bool grey;
    } cases[] = {
        {milliseconds(0), milliseconds(3000), false},
        {milliseconds(3000), milliseconds(3000), false},
        {milliseconds(3001), milliseconds(3000), true},
        {milliseconds(60000), milliseconds(30000), true},
        // an unknown age, or no limit, is never grey
        {std::nullopt, milliseconds(3000), false},
        {milliseconds(60000), milliseconds(0), false},
    };
    for (const Case& c : cases) {
        ApEntry e;
        e.lastSeen = c.lastSeen;
        EXPECT_EQ(heardLongAgo(e, c.limit), c.grey)
            << (c.lastSeen ? c.lastSeen->count() : -1) << " ms against " << c.limit.count();
    }
    // The age text cuts to whole seconds: 999 ms gives "0秒" and 12345 ms gives "12秒".
    EXPECT_EQ(lastSeenText(milliseconds(999)), "0秒");
    EXPECT_EQ(lastSeenText(milliseconds(12345)), "12秒");
}

// The first true flag picks the colour: monitored, then connected, then alternate. With no flag
// set there is no background, and the default is drawn.
TEST(ColumnListTest, RowBackgroundFirstMatchWins) {
    EXPECT_EQ(rowBackground(true, true, true), listcolor::kMonitored);
    EXPECT_EQ(rowBackground(false, true, true), listcolor::kConnected);
    EXPECT_EQ(rowBackground(false, false, true), listcolor::kAlternate);
    EXPECT_EQ(rowBackground(false, false, false), std::nullopt);
}

// The filled length is q × width / 100, rounded down: 69 × 50 / 100 = 34.5 becomes 34. It is
// capped at the width, so 150 fills 50 of 50 but still reads "150%". Below 40 is poor, 40–69 fair,
// 70 and up good.
TEST(ColumnListTest, SignalBarLengthsAndColourBands) {
    struct Case {
        int q, width, filled;
        Rgb color;
        const char* label;
    };
    for (const Case& k : {Case{100, 96, 96, listcolor::kBarGood, "100%"}, Case{0, 96, 0, listcolor::kBarPoor, "0%"},
                          Case{39, 100, 39, listcolor::kBarPoor, "39%"}, Case{40, 100, 40, listcolor::kBarFair, "40%"},
                          Case{69, 50, 34, listcolor::kBarFair, "69%"}, Case{70, 50, 35, listcolor::kBarGood, "70%"},
                          Case{150, 50, 50, listcolor::kBarGood, "150%"}}) {
        const QualityBar b = qualityBar(k.q, k.width);
        EXPECT_EQ(b.filled, k.filled) << k.q;
        EXPECT_EQ(b.color, k.color) << k.q;
        EXPECT_EQ(b.label, k.label);
    }
}

TEST(ColumnListTest, ScrollRangesFromCountAndVisibleRows) {
    // 5 entries, 10 rows: disabled at 0; 25 entries: 0..15 paging by 9.
    ScrollSetting s = scrollSetting(5, 10, 0);
    EXPECT_EQ(s.max, 0);
    EXPECT_FALSE(s.enabled);
    // The maximum is 25 − 10 = 15, and a page step is one row fewer than the rows shown, 9.
    s = scrollSetting(25, 10, 3);
    EXPECT_EQ(s.max, 15);
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.largeStep, 9);
    EXPECT_EQ(s.value, 3);
    // A shrinking range lowers the value; a single row pages by 1.
    s = scrollSetting(12, 1, 40);
    EXPECT_EQ(s.max, 11);
    EXPECT_EQ(s.value, 11);
    EXPECT_EQ(s.largeStep, 1);
    // Rows are whole counts of (height − 38) / 22: 100 gives 62 / 22 = 2. A height below 38 still
    // gives one row.
    EXPECT_EQ(visibleRows(100, 38, 22), 2);
    EXPECT_EQ(visibleRows(10, 38, 22), 1);
}

TEST(ColumnListTest, PanelsShareTheWidthBelowTheControls) {
    // Combined: one panel and its bar at the right.
    auto p = layoutPanels(18000, 10000, 1185, 255, true, 3);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].left, 60);
    EXPECT_EQ(p[0].width, 17880 - 255);
    EXPECT_EQ(p[0].height, 10000 - 1185 - 60);
    EXPECT_EQ(p[0].barLeft, 17880 + 60 - 255);
    // Two bands: equal widths, bar right of each, 90 twips apart.
    p = layoutPanels(18000, 10000, 1185, 255, false, 2);
    ASSERT_EQ(p.size(), 2u);
    // The two bars and one 90-twip gap come out first, then the rest is halved: (17880 − 600) / 2
    // = 8640 per panel.
    const int w = (17880 - 90 - 2 * 255) / 2;
    EXPECT_EQ(p[0].width, w);
    EXPECT_EQ(p[0].barLeft, 60 + w);
    EXPECT_EQ(p[1].left, 60 + w + 255 + 90);
    // Small windows keep the floors.
    p = layoutPanels(1000, 500, 1185, 255, false, 3);
    // Panels never go below 1800 wide or 1000 high, even when the window is smaller.
    EXPECT_EQ(p[0].width, 1800);
    EXPECT_EQ(p[0].height, 1000);
    // A count of 0 still gives one panel.
    EXPECT_EQ(layoutPanels(18000, 10000, 1185, 255, false, 0).size(), 1u);
}

TEST(ColumnListTest, ClickRowsSkipTitleAndHeader) {
    // In a band panel, rows start below the title and the header, 22 + 16 = 38. Each row is 22
    // high, and the third argument is the top row scrolled to.
    const ListMetrics m = listMetrics(9);  // row 22, header 16, title 22
    EXPECT_EQ(bandPanelRowAt(37, m, 0, 5), -1);
    EXPECT_EQ(bandPanelRowAt(38, m, 0, 5), 0);
    EXPECT_EQ(bandPanelRowAt(38 + 22, m, 0, 5), 1);
    EXPECT_EQ(bandPanelRowAt(38 + 22, m, 3, 5), 4);
    // With a top row of 3, y = 82 maps to row 5. That is not below the count of 5, so it gives -1.
    EXPECT_EQ(bandPanelRowAt(38 + 44, m, 3, 5), -1);  // below the last row
    EXPECT_EQ(combinedRowAt(15, m, 0, 5), -1);
    EXPECT_EQ(combinedRowAt(16, m, 0, 5), 0);
    // A combined panel has no title, so rows start at the header's 16. y = 37 is (37 − 16) / 22 =
    // 0 rows down, plus a top row of 2.
    EXPECT_EQ(combinedRowAt(16 + 21, m, 2, 5), 2);
}

}  // namespace
}  // namespace nimbrela
