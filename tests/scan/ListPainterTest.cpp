// The list painter with the panel's memory of its last drawing: it paints
// only the rows whose content changed, and its picture is always the one a
// full drawing gives.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/ApFields.h"
#include "tests/support/ScaledDemoScan.h"
#include "scan/ApTable.h"
#include "scan/ListPainter.h"
#include "ui/Canvas.h"

namespace nimbrela {
namespace {

class PaintingWhatChanged : public ::testing::Test {
protected:
    void SetUp() override {
        filters.group = true;
        state.grouping = true;
        state.isMonitored = [this](std::string_view bssid) { return bssid == monitored; };
        table.replace(scaledDemoScan(120));
        table.buildAllRows();
    }

    // Draws the kept canvas with its memory, and a fresh canvas of the same
    // size without one: their pictures must be the same.
    PaintedRows draw(const char* what) {
        const auto paint = [&](Canvas& canvas, PanelMemory* memory) {
            return band < 0 ? drawAllPanel(canvas, table, scroll, state, memory)
                            : drawBandPanel(canvas, table, band, scroll, state, memory);
        };
        const PaintedRows painted = paint(kept, &memory);
        Canvas full(kept.width(), kept.height());
        paint(full, nullptr);
        EXPECT_TRUE(kept.image() == full.image()) << what;
        return painted;
    }
    // Puts a changed copy of the table in place, as a refresh would.
    void refresh(const std::function<void(std::vector<ApEntry>&)>& change) {
        std::vector<ApEntry> list = table.apList();
        change(list);
        table.replace(std::move(list));
        table.buildAllRows();
    }
    int rowAt(int position) const { return state.metrics.headerHeight + position * state.metrics.rowHeight; }
    const ApEntry& shownAt(int position) const { return table.entry(table.allRows()[scroll + position].apIndex); }

    ScanFilters filters;
    ApTable table{filters};
    ListPaintState state;
    std::string monitored;
    Canvas kept{1400, 500};
    PanelMemory memory;
    int band = -1;  // the combined list
    int scroll = 0;
};

TEST_F(PaintingWhatChanged, PaintsOnlyTheRowsThatChanged) {
    const PaintedRows first = draw("the first drawing");
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.bottom, kept.height());
    EXPECT_TRUE(draw("the same table again").empty());

    // Position 3 is an entry (position 0 is the 2.4 GHz title row).
    ASSERT_FALSE(table.allRows()[3].isTitle);
    const std::string bssid = shownAt(3).bssid.text();
    refresh([&](std::vector<ApEntry>& list) {
        for (ApEntry& e : list)
            if (e.bssid.text() == bssid) e.uptime = testing::uptime(99, 23, 59);
    });
    PaintedRows painted = draw("one entry's uptime");
    EXPECT_EQ(painted.top, rowAt(3));
    EXPECT_EQ(painted.bottom, rowAt(4));

    monitored = shownAt(5).bssid.text();
    painted = draw("one entry followed");
    EXPECT_EQ(painted.top, rowAt(5));
    EXPECT_EQ(painted.bottom, rowAt(6));

    scroll = 2;
    EXPECT_FALSE(draw("scrolled").empty());
    state.nss = 3;
    EXPECT_FALSE(draw("another stream count: the speed column").empty());
    state.visible[3] = false;
    EXPECT_EQ(draw("a column hidden").bottom, kept.height());
    kept.resize(1000, 420);
    EXPECT_EQ(draw("a new size").bottom, kept.height());
}

TEST_F(PaintingWhatChanged, BandPanelsRedrawTheirTitleAndNotice) {
    draw("the combined list");
    band = 1;
    EXPECT_EQ(draw("the 5 GHz panel in its place").bottom, kept.height());
    EXPECT_TRUE(draw("the same again").empty());
    refresh([](std::vector<ApEntry>& list) { list.pop_back(); });
    draw("one AP fewer");
    refresh(
        [](std::vector<ApEntry>& list) { std::erase_if(list, [](const ApEntry& e) { return e.band == Band::Ghz5; }); });
    EXPECT_EQ(draw("no 5 GHz AP: the notice").bottom, kept.height());
    EXPECT_TRUE(draw("the notice again").empty());
    refresh([](std::vector<ApEntry>& list) { list = scaledDemoScan(60); });
    EXPECT_EQ(draw("5 GHz APs again").bottom, kept.height());
}

}  // namespace
}  // namespace nimbrela
