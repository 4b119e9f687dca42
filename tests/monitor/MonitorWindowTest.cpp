// The monitor window on Qt's offscreen platform: layout, settings, the target
// list, the three graph modes by their pixels, hover and legend clicks by
// mouse position, the event list and the CSV written by an update.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "monitor/MonitorWindow.h"
#include "monitor/ChannelChart.h"
#include "monitor/ChartDrawing.h"
#include "monitor/HistoryGraph.h"
#include "monitor/MonitorLayout.h"
#include "monitor/MonitorDrawing.h"
#include "monitor/PanelCanvas.h"
#include "scan/MemorySettings.h"
#include "support/DrawnBox.h"
#include "support/UserActions.h"
#include "ui/Canvas.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "support/TempFolder.h"
#include "support/WallTimeAt.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;

const WallTime kNow = wallTimeAt(2025, 1, 31, 12, 0, 0);

// The scan window as the monitor sees it: removes targets from its own list
// and feeds the monitor again, as the real one does.
class FakeScanWindow : public ScanWindowApi {
public:
    MonitorWindow* form = nullptr;
    std::vector<MonitorTargetSample> targets;
    std::vector<std::string> removed;
    int clearAllCalls = 0;

    void removeTarget(const std::string& bssid) override {
        removed.push_back(bssid);
        std::erase_if(targets, [&](const MonitorTargetSample& t) { return t.bssid == bssid; });
        if (form && !targets.empty()) form->refreshTargets(targets);
    }
    void clearTargets() override { ++clearAllCalls; }
    void addTarget(const std::string&) override {}
};

MonitorTargetSample present(int i, int32_t rssi, int32_t ch = 36, int32_t width = 80) {
    return {"AA:BB:CC:DD:EE:0" + std::to_string(i), "AP" + std::to_string(i), ch, rssi, true, width};
}
MonitorTargetSample absent(int i) { return {"AA:BB:CC:DD:EE:0" + std::to_string(i), "", 0, 0, false, 0}; }

void mouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::NoButton) {
    const QPointF p(x, y);
    QMouseEvent ev(type, p, w->mapToGlobal(p), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                   Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

class MonitorWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<MonitorWindow> make(WriteBytes logWrite = {}) {
        auto f = std::make_unique<MonitorWindow>(scan_, settings_, logs_, clock_, nullptr, std::move(logWrite));
        scan_.form = f.get();
        return f;
    }
    FakeScanWindow scan_;
    MemorySettings settings_;
    TempFolder dir_;
    const LogFolder logs_{dir_.logDir()};
    const FakeClock clock_{kNow};
};

TEST_F(MonitorWindowTest, StartsHiddenWithItsControlsAndLaysOutByTargetCount) {
    auto f = make();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->windowTitle().toStdString(), "Nimbrela - モニタ");
    ASSERT_EQ(f->controls().graphModeChoice->count(), 3);
    EXPECT_EQ(f->controls().graphModeChoice->itemText(0).toStdString(), "方式1: 個別グラフ");
    EXPECT_EQ(f->controls().graphModeChoice->itemText(1).toStdString(), "方式2: 重ね描き(色別)");
    EXPECT_EQ(f->controls().graphModeChoice->itemText(2).toStdString(), "方式3: ch占有");
    ASSERT_EQ(f->controls().chartBandChoice->count(), 3);
    EXPECT_EQ(f->controls().chartBandChoice->itemText(1).toStdString(), "5GHz");
    EXPECT_EQ(f->controls().clearAllButton->text().toStdString(), "全解除");
    EXPECT_EQ(f->controls().monitorLogCheck->text().toStdString(), "モニタログ保存");
    EXPECT_EQ(f->controls().graphModeLabel->text().toStdString(), "表示:");
    EXPECT_EQ(f->controls().targetListTitle->text().toStdString(), "モニタ対象");

    ASSERT_EQ(f->size(), QSize(560, 480));  // 8400 × 7200 twips
    EXPECT_EQ(f->controls().targetList->geometry(), QRect(4, 28, 552, 96));
    EXPECT_EQ(f->controls().graphArea->geometry(), QRect(4, 130, 552, 248));
    EXPECT_EQ(f->controls().eventArea->geometry(), QRect(4, 384, 552, 90));

    f->refreshTargets({present(1, -50), present(2, -60), absent(3)});
    EXPECT_EQ(f->controls().targetList->geometry(), QRect(4, 28, 552, 150));
    EXPECT_EQ(f->controls().graphArea->geometry(), QRect(4, 184, 552, 194));
    EXPECT_EQ(f->controls().eventArea->geometry(), QRect(4, 384, 552, 90));
}

TEST_F(MonitorWindowTest, SettingsAreReadCheckedAndWrittenBack) {
    struct Case {
        const char* mode;
        const char* band;
        int wantMode, wantBand;
    } cases[] = {{"7", "9", 0, 1}, {"x", "x", 0, 0},  {"2", "0", 2, 0},
                 {"1", "2", 1, 2}, {"-1", "3", 0, 1}, {nullptr, nullptr, 0, 1}};
    for (const Case& c : cases) {
        settings_.values.clear();
        if (c.mode) settings_.set("Monitor", "GraphMode", c.mode);
        if (c.band) settings_.set("Monitor", "Band3", c.band);
        auto f = make();
        EXPECT_EQ(f->controls().graphModeChoice->currentIndex(), c.wantMode);
        EXPECT_EQ(f->controls().chartBandChoice->currentIndex(), c.wantBand);
        EXPECT_EQ(settings_.stored("Monitor", "GraphMode"), std::to_string(c.wantMode));
        EXPECT_EQ(settings_.stored("Monitor", "Band3"), std::to_string(c.wantBand));
        EXPECT_EQ(f->controls().chartBandChoice->isHidden(), c.wantMode != kChannelOccupancy);
        EXPECT_FALSE(f->controls().monitorLogCheck->isChecked());
        EXPECT_EQ(settings_.stored("Monitor", "MonLog"), "<none>");
    }

    auto f = make();
    f->controls().graphModeChoice->setCurrentIndex(2);
    EXPECT_EQ(settings_.stored("Monitor", "GraphMode"), "2");
    EXPECT_FALSE(f->controls().chartBandChoice->isHidden());
    f->controls().chartBandChoice->setCurrentIndex(0);
    EXPECT_EQ(settings_.stored("Monitor", "Band3"), "0");
    f->controls().monitorLogCheck->click();
    EXPECT_EQ(settings_.stored("Monitor", "MonLog"), "1");
    EXPECT_EQ(f->monitorLog().stamp(), "20250131-120000");
    f->controls().monitorLogCheck->click();
    EXPECT_EQ(settings_.stored("Monitor", "MonLog"), "0");

    settings_.set("Monitor", "MonLog", "2");
    auto g = make();
    EXPECT_EQ(g->controls().graphModeChoice->currentIndex(), 2);
    EXPECT_TRUE(g->controls().monitorLogCheck->isChecked());
    EXPECT_TRUE(g->monitorLog().enabled());
    EXPECT_EQ(settings_.stored("Monitor", "MonLog"), "1");
}

TEST_F(MonitorWindowTest, HistoryAndEventsAccumulateWhileHiddenAndTheCloseBoxOnlyHides) {
    auto f = make();
    f->refreshTargets({present(1, -50)});
    f->refreshTargets({absent(1)});
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->monitorSlots().slot(0).rssiHistory.size(), 2u);
    ASSERT_EQ(f->eventList().eventCount(), 1);
    EXPECT_EQ(f->eventList().lines()[0], "12:00:00  AA:BB:CC:DD:EE:01  圏外検出 (累計1回)");

    f->showMonitor();
    EXPECT_TRUE(f->isVisible());
    closeByUser(f.get());
    EXPECT_FALSE(f->isVisible());
    f->refreshTargets({present(1, -52, 40)});
    EXPECT_EQ(f->eventList().eventCount(), 3);  // 圏内復帰 and ch移動 36→40
    EXPECT_EQ(f->eventList().lines()[2], "12:00:00  AA:BB:CC:DD:EE:01  ch移動 36→40");

    // The event area: its background and something drawn on the newest line.
    Canvas& ev = f->controls().eventArea->canvas();
    EXPECT_EQ(ev.pixel(ev.width() - 2, ev.height() - 2), (Rgb{240, 248, 248}));
    bool inked = false;
    for (int x = 6; x < 200 && !inked; ++x)
        for (int y = 18 + 2 * 15; y < 18 + 3 * 15 && !inked; ++y) inked = ev.pixel(x, y) != Rgb{240, 248, 248};
    EXPECT_TRUE(inked);

    f->clearTargetsAndHide();
    EXPECT_EQ(f->monitorSlots().targetCount(), 0);
    EXPECT_EQ(f->eventList().eventCount(), 3);  // clearing targets keeps the events
    EXPECT_EQ(f->controls().targetList->height(), 96);
}

TEST_F(MonitorWindowTest, SixteenTargetsScrollTheListAndTheEventListStaysInside) {
    auto f = make();
    for (int i = 0; i < 16; ++i) scan_.targets.push_back(present(i, -50 - i));
    f->refreshTargets(scan_.targets);
    ASSERT_EQ(f->size(), QSize(560, 480));
    EXPECT_LE(f->controls().eventArea->geometry().bottom(), f->rect().bottom());
    EXPECT_LE(f->controls().targetList->geometry().bottom(), f->controls().graphArea->geometry().top());
    EXPECT_LE(f->controls().graphArea->geometry().bottom(), f->controls().eventArea->geometry().top());
    // The rows that do not fit are reached with the list's scroll bar.
    ASSERT_FALSE(f->controls().targetListScroll->isHidden());
    EXPECT_FALSE(f->controls().targetListScroll->geometry().intersects(f->controls().targetList->geometry()));
    const int shown = targetListRowsShown(f->controls().targetList->height());
    EXPECT_EQ(f->controls().targetListScroll->maximum(), 16 - shown);
    // Another graph mode lays the top row out again; the list on screen keeps showing its rows.
    f->show();
    f->controls().graphModeChoice->setCurrentIndex(kChannelOccupancy);
    EXPECT_FALSE(f->controls().targetList->shownCanvas().drawnTexts().empty());
    f->controls().targetListScroll->setValue(f->controls().targetListScroll->maximum());
    // The last row shown is the last target; a press on it removes that one.
    mouse(f->controls().targetList, QEvent::MouseButtonPress, 20, 18 + 18 * (shown - 1) + 2, Qt::LeftButton);
    EXPECT_EQ(scan_.removed, std::vector<std::string>{"AA:BB:CC:DD:EE:015"});
}

TEST_F(MonitorWindowTest, PanelsDrawInTheWindowFontAndKeepTheDesignAtNinePoints) {
    auto f = make();
    for (int i = 0; i < 16; ++i) scan_.targets.push_back(present(i, -50 - i));
    f->refreshTargets(scan_.targets);
    const std::string title = "== イベントログ (圏外/復帰) ==";
    // At the design font every text stands where it was designed.
    EXPECT_EQ(drawnBox(f->controls().targetList, "BSSID").topLeft(), QPoint(160, 1));
    EXPECT_EQ(drawnBox(f->controls().targetList, "AA:BB:CC:DD:EE:00").topLeft(), QPoint(160, 20));
    EXPECT_EQ(drawnBox(f->controls().targetList, "AA:BB:CC:DD:EE:01").topLeft(), QPoint(160, 38));
    EXPECT_EQ(drawnBox(f->controls().targetList, "CH").topLeft(), QPoint(290, 1));
    EXPECT_EQ(drawnBox(f->controls().eventArea, title).topLeft(), QPoint(4, 2));
    const int designHeight = drawnBox(f->controls().targetList, "BSSID").height();

    const QSize designed = f->size();
    f->setFont(windowFont(16));
    // The window opens larger for the larger font; kept at its designed size
    // by the user, its panels still follow the font and scroll.
    EXPECT_GT(f->width(), designed.width());
    EXPECT_GT(f->height(), designed.height());
    f->resize(designed);
    const QRect header = drawnBox(f->controls().targetList, "BSSID");
    const QRect first = drawnBox(f->controls().targetList, "AA:BB:CC:DD:EE:00");
    EXPECT_GT(header.height(), designHeight);
    EXPECT_GT(first.top(), header.bottom());
    EXPECT_GT(drawnBox(f->controls().eventArea, title).height(), designHeight);
    // Scrolled by one row, the next target takes the first row; a press there removes it.
    f->controls().targetListScroll->setValue(1);
    EXPECT_EQ(drawnBox(f->controls().targetList, "AA:BB:CC:DD:EE:01"), first);
    mouse(f->controls().targetList, QEvent::MouseButtonPress, 20, first.bottom(), Qt::LeftButton);
    EXPECT_EQ(scan_.removed, std::vector<std::string>{"AA:BB:CC:DD:EE:01"});

    // Fifteen small graphs no longer fit: they scroll, and the last one is reached.
    ASSERT_FALSE(f->controls().graphScroll->isHidden());
    EXPECT_FALSE(f->controls().graphScroll->geometry().intersects(f->controls().graphArea->geometry()));
    EXPECT_TRUE(drawnBox(f->controls().graphArea, "AA:BB:CC:DD:EE:015").isEmpty());
    f->controls().graphScroll->setValue(f->controls().graphScroll->maximum());
    EXPECT_FALSE(drawnBox(f->controls().graphArea, "AA:BB:CC:DD:EE:015").isEmpty());
    // Nor do the overlay's fifteen legend rows: its legend scrolls to its last row.
    f->controls().graphModeChoice->setCurrentIndex(kOverlay);
    ASSERT_FALSE(f->controls().graphScroll->isHidden());
    EXPECT_EQ(f->legend().first, 0);  // the small graphs' scrolling is not carried over
    EXPECT_EQ(f->controls().graphScroll->maximum(), legendRowsHidden(f->legend()));
    f->controls().graphScroll->setValue(f->controls().graphScroll->maximum());
    EXPECT_EQ(f->legend().first + f->legend().rowsDrawn, 15);
    EXPECT_FALSE(drawnBox(f->controls().graphArea, overlayLegendText(f->monitorSlots().slot(14))).isEmpty());
}

TEST_F(MonitorWindowTest, TargetRowsShowTheirStateAndAPressRemovesThatTarget) {
    auto f = make();
    scan_.targets = {present(1, -50), present(2, -60), absent(3)};
    f->refreshTargets(scan_.targets);
    Canvas& list = f->controls().targetList->canvas();
    const int x = list.width() - 2;
    EXPECT_EQ(list.pixel(x, 8), (Rgb{232, 232, 232}));            // header band
    EXPECT_EQ(list.pixel(x, 16), (Rgb{192, 192, 192}));           // header rule
    EXPECT_EQ(list.pixel(x, 18 + 9), kWhite);                     // row 0
    EXPECT_EQ(list.pixel(x, 18 + 18 + 9), (Rgb{247, 247, 247}));  // row 1, odd
    EXPECT_EQ(list.pixel(x, 18 + 36 + 9), (Rgb{255, 192, 192}));  // row 2, out of range

    mouse(f->controls().targetList, QEvent::MouseButtonPress, 20, 10, Qt::LeftButton);           // header
    mouse(f->controls().targetList, QEvent::MouseButtonPress, 20, 18 + 54 + 2, Qt::LeftButton);  // below the rows
    EXPECT_TRUE(scan_.removed.empty());
    mouse(f->controls().targetList, QEvent::MouseButtonPress, 20, 18 + 18 + 2, Qt::RightButton);  // any button
    EXPECT_EQ(scan_.removed, std::vector<std::string>{"AA:BB:CC:DD:EE:02"});
    // The scan window fed the shortened list back: target 3 moved up and starts afresh.
    EXPECT_EQ(f->monitorSlots().targetCount(), 2);
    EXPECT_EQ(f->monitorSlots().slot(1).bssid, "AA:BB:CC:DD:EE:03");
    EXPECT_EQ(f->monitorSlots().slot(1).rssiHistory.size(), 1u);

    f->controls().clearAllButton->click();
    EXPECT_EQ(scan_.clearAllCalls, 1);
}

// ---- the graph modes, drawn into a canvas of 600 × 300 ----

MonitorSlots slotsFrom(const std::vector<std::vector<MonitorTargetSample>>& updates) {
    MonitorSlots m;
    for (const auto& u : updates) m.refresh(u);
    return m;
}

TEST(MonitorGraphs, SmallGraphTitlesStayInsideTheirCells) {
    // Five targets in the window's design width: four narrow cells in the first row.
    MonitorTargetSample longName = present(1, -71);
    longName.ssid = "Nimbrela-Office-Guest";
    const MonitorSlots m = slotsFrom({{longName, present(2, -72), absent(3), present(4, -74), present(5, -75)}});
    for (const int points : {9, 16}) {
        Canvas c(552, 248);
        c.setFont(windowFont(points));
        drawGraph(c, m, GraphState{});
        const SmallGrid g = smallGrid(5, 552, 248, panelText(c));
        ASSERT_EQ(g.cols, 4);
        for (int t = 0; t < 3; ++t) {
            const Cell cell = smallCell(g, t);
            // Nothing of a title reaches the white gap between this cell and the next.
            for (int x = cell.x + cell.width; x < cell.x + cell.width + 8; ++x)
                for (int y = cell.y + 1; y < cell.y + 1 + c.textHeight(); ++y)
                    ASSERT_EQ(c.pixel(x, y), kWhite) << points << " pt, " << t << " " << x << "," << y;
        }
        // The signal is always written; at 16 pt the SSID gives way to it.
        for (const char* signal : {"-71dBm", "-72dBm", "圏外"})
            EXPECT_FALSE(drawnBox(c, signal).isEmpty()) << points << " pt, " << signal;
    }
}

TEST(MonitorGraphs, OverlayCurvesGapsHoverAndLegend) {
    // Slot 0: -60, absent, -60, -70; slots 1 and 2 both flat at -80.
    const MonitorSlots m = slotsFrom({{present(1, -60), present(2, -80), present(3, -80)},
                                      {absent(1), present(2, -80), present(3, -80)},
                                      {present(1, -60), present(2, -80), present(3, -80)},
                                      {present(1, -70), present(2, -80), present(3, -80)}});
    Canvas c(600, 300);
    GraphState st;
    st.mode = kOverlay;
    const PlotRect p = overlayPlot(600, 300);
    const int y60 = levelY(-60, p), y80 = levelY(-80, p);
    const int xMid01 = (sampleX(0, 4, p) + sampleX(1, 4, p)) / 2;
    const int xMid12 = (sampleX(1, 4, p) + sampleX(2, 4, p)) / 2;
    const int xEnd = sampleX(3, 4, p);

    Legend legend = drawGraph(c, m, st);
    EXPECT_EQ(legend.rowsDrawn, 3);
    EXPECT_EQ(c.pixel(xMid01, y60), kWhite);  // gaps on both sides of the marker
    EXPECT_EQ(c.pixel(xMid12, y60), kWhite);
    EXPECT_EQ(c.pixel(xEnd, levelY(-70, p)), graphColor(0));
    EXPECT_EQ(c.pixel(xMid01, y80), graphColor(2));  // slot 2 drawn after slot 1
    EXPECT_EQ(c.pixel(xMid01, y80 - 1), kWhite);
    EXPECT_EQ(c.pixel(30 + p.width + 10, 8 + 4), graphColor(0));  // legend swatches
    EXPECT_EQ(c.pixel(30 + p.width + 10, 22 + 5), graphColor(1));
    EXPECT_EQ(c.pixel(30 + p.width + 10, 22 + 3), kWhite);

    st.hoveredRow = 1;
    legend = drawGraph(c, m, st);
    EXPECT_EQ(c.pixel(xMid01, y80), graphColor(1));      // the hovered curve on top …
    EXPECT_EQ(c.pixel(xMid01, y80 - 1), graphColor(1));  // … three pixels thick
    EXPECT_EQ(c.pixel(xMid01, y80 + 1), graphColor(1));
    EXPECT_EQ(c.pixel(xMid01, y80 - 2), kWhite);
    EXPECT_EQ(c.pixel(xEnd, levelY(-70, p)), fadeColor(graphColor(0)));  // the others faded
    EXPECT_EQ(c.pixel(30 + p.width + 10, 22 + 3), graphColor(1));        // wide swatch, never faded
    EXPECT_EQ(c.pixel(30 + p.width + 10, 8 + 4), graphColor(0));
    EXPECT_EQ(c.pixel(legend.right - 1, 22), (Rgb{240, 240, 240}));  // highlight band

    // No targets: no legend to hover.
    EXPECT_EQ(drawGraph(c, MonitorSlots{}, st).rowsDrawn, 0);
}

TEST(MonitorGraphs, OverlayLegendEndsAtTheAreaBottomButEveryCurveIsDrawn) {
    std::vector<MonitorTargetSample> u;
    for (int i = 0; i < 16; ++i)
        u.push_back({"02:00:00:00:00:" + std::to_string(10 + i), "", 1, -40 - 3 * i, true, 20});
    const MonitorSlots m = slotsFrom({u, u});
    Canvas c(600, 120);  // ph 100: legend rows while the next y stays at most 96
    GraphState st;
    st.mode = kOverlay;
    const Legend legend = drawGraph(c, m, st);
    EXPECT_EQ(legend.rowsDrawn, 7);
    const PlotRect p = overlayPlot(600, 120);
    EXPECT_EQ(c.pixel(30 + p.width / 2, levelY(-40 - 3 * 15, p)), graphColor(15));
    EXPECT_EQ(legendHit(legend, legend.left + 5, 8 + 14 * 7 + 2), -1);
}

TEST(MonitorGraphs, SmallGraphsCellsBackgroundsAndCurves) {
    std::vector<MonitorTargetSample> u{present(1, -50), present(2, -60), present(3, -70), present(4, -80), absent(5)};
    std::vector<MonitorTargetSample> v = u;
    v[0].rssi = -40;
    const MonitorSlots m = slotsFrom({u, v});
    Canvas c(600, 300);
    GraphState st;
    st.mode = kSmallGraphs;
    EXPECT_EQ(drawGraph(c, m, st).rowsDrawn, 0);
    const SmallGrid g = smallGrid(5, 600, 300);
    const Cell first = smallCell(g, 0), fifth = smallCell(g, 4);
    EXPECT_EQ(fifth.x, 8);  // the fifth cell starts the second row
    EXPECT_EQ(c.pixel(first.x + first.width - 3, first.y + first.height - 3), (Rgb{248, 255, 248}));
    EXPECT_EQ(c.pixel(fifth.x + fifth.width - 3, fifth.y + fifth.height - 3), (Rgb{255, 240, 240}));
    EXPECT_EQ(c.pixel(first.x, first.y + 5), (Rgb{192, 192, 192}));  // cell outline
    const PlotRect p = smallPlot(first);
    EXPECT_EQ(c.pixel(p.left, levelY(-50, p)), (Rgb{0, 128, 192}));
    EXPECT_EQ(c.pixel(p.left + p.width, levelY(-40, p)), (Rgb{0, 128, 192}));
    EXPECT_EQ(c.pixel(p.left + p.width, p.top + 5), (Rgb{208, 208, 208}));  // plot frame
}

TEST(MonitorGraphs, ChartBumpsMarksAndHover) {
    // Channel 36 at 80 MHz (36~48) and channel 100 at 20 MHz in the 5 GHz view; channel 6 is 2.4 GHz.
    const std::vector<BandAp> table{{36, 80, -40, Band::Ghz5, "A", "AA:BB:CC:DD:EE:01", ChannelSpan{36, 1, 42, 0}},
                                    {100, 20, -60, Band::Ghz5, "B", "AA:BB:CC:DD:EE:02"},
                                    {6, 20, -50, Band::Ghz2_4, "C", "AA:BB:CC:DD:EE:03"}};
    Canvas c(600, 300);
    ChartSelection sel;
    GraphState st;
    st.mode = kChannelOccupancy;
    st.band = 1;
    st.chartSelection = &sel;
    const PlotRect p = chartPlot(600, 300);
    const BandAxis axis = bandAxis(1);
    const Point peak0 = bumpPoints(table[0], axis, p)[30];
    const Point peak1 = bumpPoints(table[1], axis, p)[30];
    const Point foot0 = bumpPoints(table[0], axis, p)[0];
    EXPECT_EQ(peak0.x, 30 + static_cast<int>(std::nearbyint(14.0 * p.width / 145)));  // centre 42
    EXPECT_EQ(foot0.x, 30 + static_cast<int>(std::nearbyint(6.0 * p.width / 145)));   // edge at channel 34
    EXPECT_EQ(peak0.y, 8 + p.height - (60 * p.height) / 70);
    const int primary0 = 30 + static_cast<int>(std::nearbyint(8.0 * p.width / 145));  // channel 36

    Legend legend = drawChannelOccupancy(c, table, 3, st);
    EXPECT_EQ(legend.rowsDrawn, 2);  // the 2.4 GHz entry is not in this view
    EXPECT_EQ(c.pixel(peak0.x, peak0.y), graphColor(0));
    EXPECT_EQ(c.pixel(peak1.x, peak1.y), graphColor(1));
    EXPECT_EQ(c.pixel(peak1.x, peak1.y - 1), kWhite);
    EXPECT_EQ(c.pixel(primary0, 8 + p.height / 2), graphColor(0));  // the primary's mark
    EXPECT_EQ(c.pixel(30 + p.width + 10, 10 + 4), graphColor(0));

    st.hoveredRow = 1;
    drawChannelOccupancy(c, table, 3, st);
    EXPECT_EQ(c.pixel(peak1.x, peak1.y - 1), graphColor(1));
    EXPECT_EQ(c.pixel(peak1.x, peak1.y + 1), graphColor(1));
    EXPECT_EQ(c.pixel(peak0.x, peak0.y), fadeColor(graphColor(0)));
    EXPECT_EQ(c.pixel(30 + p.width + 10, 24 + 3), graphColor(1));

    st.hoveredRow = -1;
    sel.toggle("aa:bb:cc:dd:ee:01");  // marking one hides the others
    drawChannelOccupancy(c, table, 3, st);
    EXPECT_EQ(c.pixel(peak0.x, peak0.y), graphColor(0));
    EXPECT_EQ(c.pixel(peak1.x, peak1.y), kWhite);
    EXPECT_EQ(c.pixel(30 + p.width + 10, 24 + 4), (Rgb{200, 200, 200}));

    st.band = 0;  // the 2.4 GHz view: channel 6 with 20 MHz spans channels 4 … 8 (hidden by the mark)
    sel.toggle("AA:BB:CC:DD:EE:01");
    drawChannelOccupancy(c, table, 3, st);
    const std::vector<Point> b = bumpPoints(table[2], bandAxis(0), p);
    EXPECT_EQ(b.front().x, 30 + static_cast<int>(std::nearbyint(5.0 * p.width / 17)));
    EXPECT_EQ(c.pixel(b[30].x, b[30].y), graphColor(0));
}

TEST_F(MonitorWindowTest, HoverAndLegendClicksFollowTheMouse) {
    auto f = make();
    f->refreshTargets({present(1, -55), present(2, -80, 100, 20)});
    f->refreshTargets({present(1, -55), present(2, -80, 100, 20)});
    f->controls().graphModeChoice->setCurrentIndex(kOverlay);
    const Legend l = f->legend();
    ASSERT_EQ(l.rowsDrawn, 2);
    mouse(f->controls().graphArea, QEvent::MouseMove, l.left + 40, l.top + 14 + 5);
    EXPECT_EQ(f->hoveredRow(), 1);
    Canvas& c = f->controls().graphArea->canvas();
    const PlotRect p = overlayPlot(c.width(), c.height());
    EXPECT_EQ(c.pixel(30 + p.width / 2, levelY(-55, p)), fadeColor(graphColor(0)));
    mouse(f->controls().graphArea, QEvent::MouseMove, 5, 5);
    EXPECT_EQ(f->hoveredRow(), -1);
    EXPECT_EQ(c.pixel(30 + p.width / 2, levelY(-55, p)), graphColor(0));

    // Mode 2: a left click on a legend row marks it, a second one unmarks it.
    mouse(f->controls().graphArea, QEvent::MouseMove, l.left + 40, l.top + 5);
    f->controls().graphModeChoice->setCurrentIndex(kChannelOccupancy);
    EXPECT_EQ(f->hoveredRow(), 0);  // kept until the mouse moves
    const Legend cl = f->legend();
    ASSERT_EQ(cl.rowsDrawn, 2);
    EXPECT_EQ(cl.top, 10);
    mouse(f->controls().graphArea, QEvent::MouseButtonPress, cl.left + 40, cl.top + 14 + 5, Qt::RightButton);
    EXPECT_TRUE(f->chartSelection().list().empty());
    mouse(f->controls().graphArea, QEvent::MouseButtonPress, cl.left + 40, cl.top + 14 + 5, Qt::LeftButton);
    EXPECT_EQ(f->chartSelection().list(), std::vector<std::string>{"AA:BB:CC:DD:EE:02"});
    mouse(f->controls().graphArea, QEvent::MouseButtonPress, cl.left + 40, cl.top + 14 + 5, Qt::LeftButton);
    EXPECT_TRUE(f->chartSelection().list().empty());

    // Mode 0: a move clears the hover.
    mouse(f->controls().graphArea, QEvent::MouseMove, l.left + 40, l.top + 5);
    f->controls().graphModeChoice->setCurrentIndex(kSmallGraphs);
    mouse(f->controls().graphArea, QEvent::MouseMove, l.left + 40, l.top + 5);
    EXPECT_EQ(f->hoveredRow(), -1);
}

TEST_F(MonitorWindowTest, AChartLegendLongerThanTheGraphScrollsAndTheScrolledRowsAnswerTheMouse) {
    auto f = make();
    for (int i = 0; i < kMonitorSlots; ++i) scan_.targets.push_back(present(i, -40 - 2 * i, 36 + 4 * i, 20));
    f->refreshTargets(scan_.targets);
    f->show();
    f->controls().graphModeChoice->setCurrentIndex(kChannelOccupancy);
    f->resize(f->width(), f->height() * 3 / 4);
    // Another band lays the areas out again; the list on screen keeps showing its rows.
    f->controls().chartBandChoice->setCurrentIndex(0);
    EXPECT_TRUE(f->controls().graphScroll->isHidden());
    f->controls().chartBandChoice->setCurrentIndex(1);
    EXPECT_FALSE(drawnBox(f->controls().targetList, "AA:BB:CC:DD:EE:00").isEmpty());
    const Legend l = f->legend();
    ASSERT_LT(l.rowsDrawn, kMonitorSlots);
    EXPECT_EQ(l.first, 0);
    ASSERT_FALSE(f->controls().graphScroll->isHidden());
    EXPECT_FALSE(f->controls().graphScroll->geometry().intersects(f->controls().graphArea->geometry()));
    EXPECT_EQ(f->controls().graphScroll->maximum(), kMonitorSlots - l.rowsDrawn);

    // The wheel over the legend scrolls it; at the end the last row shows the last target.
    turnWheel(f->controls().graphArea, l.left + 40, l.top + 5, 1);
    EXPECT_GT(f->controls().graphScroll->value(), 0);
    f->controls().graphScroll->setValue(f->controls().graphScroll->maximum());
    const Legend end = f->legend();
    EXPECT_EQ(end.first + end.rowsDrawn, kMonitorSlots);
    const std::vector<BandAp>& table = f->chartTable();
    const int lastTop = end.top + (end.rowsDrawn - 1) * end.rowHeight;
    EXPECT_EQ(drawnBox(f->controls().graphArea, chartLegendText(table.back(), false)).top(), lastTop);

    // Hover and a click on the last row follow that target, and its bump is the one highlighted.
    mouse(f->controls().graphArea, QEvent::MouseMove, end.left + 40, lastTop + 3);
    EXPECT_EQ(f->hoveredRow(), kMonitorSlots - 1);
    mouse(f->controls().graphArea, QEvent::MouseButtonPress, end.left + 40, lastTop + 3, Qt::LeftButton);
    EXPECT_EQ(f->chartSelection().list(), std::vector<std::string>{table.back().bssid});
    // Scrolled back by the wheel under a still pointer, the row now under it is the one hovered.
    turnWheel(f->controls().graphArea, end.left + 40, lastTop + 3, -1);
    EXPECT_LT(f->controls().graphScroll->value(), f->controls().graphScroll->maximum());
    EXPECT_EQ(f->hoveredRow(), f->legend().first + end.rowsDrawn - 1);
}

// The channel chart draws the adapter's busy share under its bumps, as the channel view does.
TEST_F(MonitorWindowTest, TheChannelChartShowsTheBusyShareUnderItsBumps) {
    auto f = make();
    scan_.targets = {present(1, -50, 36, 20)};
    f->refreshTargets(scan_.targets);
    f->controls().graphModeChoice->setCurrentIndex(kChannelOccupancy);
    Canvas& c = f->controls().graphArea->canvas();
    const PlotRect p = chartPlot(c.width(), c.height(), panelText(c));
    const int x = channelX(149, bandAxis(1), p);  // no AP there: nothing but the bar
    const int y = p.top + p.height - 3;
    const Rgb before = c.pixel(x, y);
    f->setChannelBusy({{5745, 0.8, 0.8, -95}});
    EXPECT_EQ(c.pixel(x, y), (Rgb{214, 226, 240}));
    EXPECT_NE(c.pixel(x, y), before);
    EXPECT_FALSE(drawnBox(f->controls().graphArea, "80%").isEmpty());
}

TEST_F(MonitorWindowTest, LoggingOnAppendsRowsOnEveryUpdate) {
    settings_.set("Monitor", "MonLog", "1");
    {
        auto f = make();
        f->refreshTargets({present(1, -50), absent(2), present(3, -70)});
        f->refreshTargets({present(1, -51), absent(2), present(3, -70)});
    }
    std::ifstream in(dir_ / "LOG" / "Nimbrela_Monitor_20250131-120000.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "DateTime,SSID,BSSID,CH,RSSI(dBm),Status\r\n"
              "2025/01/31 12:00:00,AP1,AA:BB:CC:DD:EE:01,36,-50,IN\r\n"
              "2025/01/31 12:00:00,,AA:BB:CC:DD:EE:02,0,,OUT\r\n"
              "2025/01/31 12:00:00,AP3,AA:BB:CC:DD:EE:03,36,-70,IN\r\n"
              "2025/01/31 12:00:00,AP1,AA:BB:CC:DD:EE:01,36,-51,IN\r\n"
              "2025/01/31 12:00:00,,AA:BB:CC:DD:EE:02,0,,OUT\r\n"
              "2025/01/31 12:00:00,AP3,AA:BB:CC:DD:EE:03,36,-70,IN\r\n");
}

TEST_F(MonitorWindowTest, ALogTheDiskCannotTakeIsSaidOnceInTheEventListAndAgainWhenItWorks) {
    settings_.set("Monitor", "MonLog", "1");
    bool diskFull = true;
    auto f = make([&diskFull](int fd, const void* data, size_t size) -> ssize_t {
        if (!diskFull) return ::write(fd, data, size);
        errno = ENOSPC;
        return -1;
    });
    const fs::path log = dir_ / "LOG" / "Nimbrela_Monitor_20250131-120000.csv";
    for (int i = 0; i < 3; ++i) f->refreshTargets({present(1, -50)});
    ASSERT_EQ(f->eventList().lines().size(), 1u);
    EXPECT_EQ(f->eventList().lines()[0], "12:00:00  モニタログを書き込めません: ディスクの空きがありません");
    EXPECT_FALSE(fs::exists(log));
    diskFull = false;
    f->refreshTargets({present(1, -50)});
    f->refreshTargets({present(1, -50)});
    ASSERT_EQ(f->eventList().lines().size(), 2u);
    EXPECT_EQ(f->eventList().lines()[1], "12:00:00  モニタログの書き込みを再開しました");
    EXPECT_TRUE(fs::exists(log));
}

}  // namespace
}  // namespace nimbrela
