// The monitor's and the channel view's panels follow the font they are drawn
// in: at the design font everything stands where it was designed, a larger
// font grows the rows, margins and label columns, a smaller one shrinks them,
// and the texts keep to their rows, cells and columns at every size.

#include <gtest/gtest.h>

#include "common/GraphLabels.h"
#include "monitor/EventList.h"
#include "monitor/ChannelChart.h"
#include "monitor/GraphLegend.h"
#include "monitor/HistoryGraph.h"
#include "monitor/MonitorLayout.h"
#include "monitor/PanelText.h"

namespace nimbrela {
namespace {

// Lines of 13 pixels at the design size.
const PanelText kDesignFont{13, 13, 18};
const PanelText kSmallFont{9, 13, 13};
const PanelText kLargeFont{23, 13, 31};

// The list's texts at the design font: a BSSID, "CH", "-100dBm", "圏外!".
const TargetListNeeds kDesignNeeds{112, 16, 48, 30};
TargetListNeeds grownNeeds(const PanelText& t) {
    return {t.scaled(kDesignNeeds.bssid), t.scaled(kDesignNeeds.ch), t.scaled(kDesignNeeds.rssi),
            t.scaled(kDesignNeeds.state)};
}

TEST(PanelText, TheDesignFontKeepsTheDesignedPlaces) {
    const PanelText& t = kDesignFont;
    EXPECT_EQ(targetListHeaderHeight(t), 16);
    EXPECT_EQ(targetListRowTop(0, t), 18);
    EXPECT_EQ(targetListRowTop(2, t), 54);
    const TargetListColumns c = targetListColumns(kDesignNeeds, 552, t);
    EXPECT_EQ((std::vector<int>{c.ssid, c.ssidWidth, c.bssid, c.ch, c.rssi, c.state}),
              (std::vector<int>{4, 150, 160, 290, 330, 400}));
    EXPECT_EQ(eventLineTop(t), 18);
    EXPECT_EQ(eventLineStep(t), 15);
    EXPECT_EQ(eventAreaHeight(t), 90);
    EXPECT_EQ(legendTextLimit(600, t), 220);
    EXPECT_EQ(legendTextLimit(2000, t), 220);

    struct Place {
        const char* what;
        PlotRect got;
        PlotRect designed;
    } places[] = {
        {"overlay", overlayPlot(600, 300, t), {30, 6, 304, 280}},
        {"chart", chartPlot(600, 300, t), {30, 8, 304, 276}},
        {"small graph", smallPlot({8, 8, 130, 60}, t), {38, 22, 94, 32}},
    };
    for (const Place& p : places)
        EXPECT_EQ((std::vector<int>{p.got.left, p.got.top, p.got.width, p.got.height}),
                  (std::vector<int>{p.designed.left, p.designed.top, p.designed.width, p.designed.height}))
            << p.what;
    const Legend l = legendBox(overlayPlot(600, 300, t), 600, 8, t);
    EXPECT_EQ((std::vector<int>{l.left, l.right, l.rowHeight}), (std::vector<int>{338, 594, 14}));
    EXPECT_EQ(smallGrid(16, 0, 0, t).cellHeight, 60);
}

TEST(PanelText, RowsAndMarginsFollowTheLine) {
    struct Font {
        const char* what;
        PanelText text;
    } fonts[] = {{"design", kDesignFont}, {"small", kSmallFont}, {"large", kLargeFont}};
    for (const Font& f : fonts) {
        const PanelText& t = f.text;
        const int line = t.lineHeight;
        // A row holds its text two pixels below its top; the header holds its text from y 1.
        EXPECT_GE(targetListRowHeight(t), line + 2) << f.what;
        EXPECT_GE(targetListHeaderHeight(t), 1 + line) << f.what;
        EXPECT_GE(targetListRowTop(0, t), targetListHeaderHeight(t) + 1) << f.what;
        // The event lines keep apart, the first below the title (at y 2).
        EXPECT_GE(eventLineStep(t), line) << f.what;
        EXPECT_GE(eventLineTop(t), 2 + line) << f.what;
        EXPECT_EQ(visibleEventLines(eventAreaHeight(t), t), 4) << f.what;
        // The legend's rows keep apart; the level labels stay left of the plots.
        EXPECT_GE(legendBox(overlayPlot(600, 300, t), 600, 8, t).rowHeight, line) << f.what;
        for (const PlotRect& p : {overlayPlot(600, 300, t), chartPlot(600, 300, t)})
            EXPECT_GE(p.left, kGraphLabelInset + t.levelLabelWidth + 2) << f.what;
        // "古" and "最新" under the overlay and the channel numbers under the chart stay inside.
        const PlotRect o = overlayPlot(600, 300, t);
        EXPECT_LE(o.top + o.height + 1 + line, 300) << f.what;
        const PlotRect ch = chartPlot(600, 300, t);
        EXPECT_LE(ch.top + ch.height + 3 + line, 300) << f.what;
        // A small graph's title line and bottom line stay in the cell, clear of the plot.
        const SmallGrid g = smallGrid(16, 552, 0, t);
        const Cell cell = smallCell(g, 5);
        const PlotRect p = smallPlot(cell, t);
        EXPECT_GE(p.top, cell.y + 1 + line) << f.what;
        EXPECT_LE(p.top + p.height + 1 + line, cell.y + cell.height) << f.what;
        EXPECT_GE(p.left, cell.x + 2 + t.levelLabelWidth + 2) << f.what;
        EXPECT_LE(p.left + p.width, cell.x + cell.width) << f.what;
    }
    EXPECT_LT(targetListRowHeight(kSmallFont), targetListRowHeight(kDesignFont));
    EXPECT_GT(targetListRowHeight(kLargeFont), targetListRowHeight(kDesignFont));
    EXPECT_GT(legendTextLimit(800, kLargeFont), 220);
}

TEST(PanelText, ListColumnsMakeRoomAndCloseUpInANarrowList) {
    struct Case {
        const char* what;
        PanelText text;
        int width;
    } cases[] = {{"design", kDesignFont, 552},      {"design, narrow", kDesignFont, 300},
                 {"small", kSmallFont, 552},        {"large", kLargeFont, 552},
                 {"large, wide", kLargeFont, 1200}, {"large, narrow", kLargeFont, 460}};
    for (const Case& k : cases) {
        const TargetListNeeds n = grownNeeds(k.text);
        const TargetListColumns c = targetListColumns(n, k.width, k.text);
        EXPECT_GE(c.bssid, c.ssid + c.ssidWidth) << k.what;
        EXPECT_GE(c.ssidWidth, 40) << k.what;
        EXPECT_GT(c.ch, c.bssid + n.bssid) << k.what;
        EXPECT_GT(c.rssi, c.ch + n.ch) << k.what;
        EXPECT_GT(c.state, c.rssi + n.rssi) << k.what;
        // Where the list has the room, every column stays inside it.
        if (k.width >= 460) EXPECT_LE(c.state + n.state, k.width - 4) << k.what;
    }
}

TEST(PanelText, SmallGraphsScrollByWholeRows) {
    const SmallGrid g = smallGrid(16, 552, 200, kLargeFont);  // four rows of cells 80 high at the least
    ASSERT_EQ(g.rows, 4);
    EXPECT_EQ(g.cellHeight, 80);
    EXPECT_EQ(smallRowsShown(g, 200), 2);
    EXPECT_EQ(smallRowsShown(g, 50), 1);
    // Scrolled down two rows, the ninth target's cell stands where the first one did.
    EXPECT_EQ(smallCell(g, 8, 2).y, smallCell(g, 0).y);
    EXPECT_EQ(smallCell(g, 8, 2).x, smallCell(g, 0).x);
    EXPECT_LT(smallCell(g, 4, 2).y, 0);
}

TEST(PanelText, ListRowsUnderThePointerFollowTheRowHeight) {
    const PanelText& t = kLargeFont;  // rows of 28 from y 28
    EXPECT_EQ(targetListRowAt(27, 5, 0, t), -1);
    EXPECT_EQ(targetListRowAt(28, 5, 0, t), 0);
    EXPECT_EQ(targetListRowAt(28 + 28, 5, 0, t), 1);
    EXPECT_EQ(targetListRowAt(28 + 28, 5, 3, t), 4);
    EXPECT_EQ(targetListRowAt(28 + 28 * 5, 5, 0, t), -1);
    EXPECT_EQ(targetListRowsShown(28 + 28 * 3 + 27, t), 3);
    EXPECT_EQ(targetListRowsShown(10, t), 1);
}

}  // namespace
}  // namespace nimbrela
