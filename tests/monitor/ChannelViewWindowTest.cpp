// The channel view window on Qt's offscreen platform: its controls and band
// setting, the bumps of the shown APs by their pixels, hover and clicks by
// mouse position, and the close box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "monitor/ChannelView.h"
#include "monitor/ChannelViewWindow.h"
#include "scan/MemorySettings.h"
#include "support/DrawnBox.h"
#include "support/UserActions.h"
#include "ui/Canvas.h"
#include "ui/Fonts.h"

namespace nimbrela {
namespace {

class FakeScanWindow : public ScanWindowApi {
public:
    std::vector<std::string> added;
    void addTarget(const std::string& bssid) override { added.push_back(bssid); }
    void removeTarget(const std::string&) override {}
    void clearTargets() override {}
};

void mouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::NoButton) {
    const QPointF p(x, y);
    QMouseEvent ev(type, p, w->mapToGlobal(p), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                   Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

const std::vector<BandAp> kShown{
    {36, 80, -50, Band::Ghz5, "Office", "AA:00:00:00:00:01"},
    {165, 320, -60, Band::Ghz6, "Seven", "AA:00:00:00:00:02"},
    {100, 160, -70, Band::Ghz5, "Lab", "AA:00:00:00:00:03"},
};

class ChannelViewWindowTest : public ::testing::Test {
protected:
    FakeScanWindow scan_;
    MemorySettings settings_;
};

// Where the chart of the window draws: its plot and axis for the chosen band.
struct Drawn {
    PlotRect plot;
    BandAxis axis;
    explicit Drawn(ChannelViewWindow& f)
        : plot(chartPlot(f.controls().chartArea->canvas().width(), f.controls().chartArea->canvas().height())),
          axis(bandAxis(f.controls().bandChoice->currentIndex())) {}
    int x(int ch) const { return channelX(ch, axis, plot); }
    int base() const { return plot.top + plot.height; }
    Point peak(const BandAp& ap) const { return bumpPoints(ap, axis, plot)[30]; }
};

TEST_F(ChannelViewWindowTest, ControlsAndTheBandSetting) {
    struct Case {
        const char* stored;
        int band;
    } cases[] = {{nullptr, 1}, {"0", 0}, {"2", 2}, {"7", 1}, {"x", 0}};  // read as the other settings are
    for (const Case& c : cases) {
        settings_.values.clear();
        if (c.stored) settings_.set("ChannelView", "Band", c.stored);
        ChannelViewWindow f(scan_, settings_);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.windowTitle().toStdString(), "Nimbrela - チャネル図");
        EXPECT_EQ(f.controls().bandLabel->text().toStdString(), "バンド:");
        ASSERT_EQ(f.controls().bandChoice->count(), 3);
        EXPECT_EQ(f.controls().bandChoice->itemText(0).toStdString(), "2.4GHz");
        EXPECT_EQ(f.controls().bandChoice->itemText(2).toStdString(), "6GHz");
        EXPECT_EQ(f.controls().bandChoice->currentIndex(), c.band) << (c.stored ? c.stored : "none");
        // The window opens whole on a 1366 × 768 screen, its chart inside it.
        EXPECT_LE(f.width(), 1366);
        EXPECT_LE(f.height(), 768);
        EXPECT_TRUE(f.rect().contains(f.controls().chartArea->geometry()));
        EXPECT_GT(f.controls().chartArea->geometry().top(), f.controls().bandChoice->geometry().bottom());
    }
}

// A larger window font opens the chart larger, inside the screen; a size the
// user chose stays when the font changes again.
TEST_F(ChannelViewWindowTest, OpensLargerForALargerFont) {
    ChannelViewWindow f(scan_, settings_);
    const QSize designed = f.size();
    f.setFont(windowFont(16));
    EXPECT_GT(f.width(), designed.width());
    EXPECT_GT(f.height(), designed.height());
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    f.resize(designed);
    f.setFont(windowFont(14));
    EXPECT_EQ(f.size(), designed);
}

// The adapter's busy share stands as a bar under the bumps, its figure over
// it; a channel the driver says nothing of has no bar.
TEST_F(ChannelViewWindowTest, BusyBarsUnderTheBumps) {
    ChannelViewWindow f(scan_, settings_);
    f.setShownAps(kShown);
    Drawn d(f);
    Canvas& c = f.controls().chartArea->canvas();
    const int barX = d.x(101);  // beside the 160 MHz bump's primary mark on 100; its curve is high above
    const int barY = d.base() - 3;
    const Rgb before = c.pixel(barX, barY);
    f.setChannelBusy({{5500, 0.6, 0.6, -95}});
    const Rgb bar = c.pixel(barX, barY);
    EXPECT_NE(bar, before);
    EXPECT_EQ(bar, (Rgb{214, 226, 240}));
    EXPECT_EQ(c.pixel(barX, d.base() - d.plot.height / 4 * 6 / 10 + 3), bar);  // 60 % of the quarter
    EXPECT_NE(c.pixel(d.x(149), barY), bar);                                   // no survey data, no AP: no bar
    f.setChannelBusy({});
    EXPECT_EQ(c.pixel(barX, barY), before);
}

TEST_F(ChannelViewWindowTest, ShowsTheApsOfTheChosenBandAndKeepsTheChoice) {
    ChannelViewWindow f(scan_, settings_);
    f.setShownAps(kShown);
    EXPECT_EQ(f.chartRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(f.controls().countLabel->text().toStdString(), "5GHz: 2 AP");
    Drawn d(f);
    Canvas& c = f.controls().chartArea->canvas();
    // Each bump peaks above its channel at the height of its RSSI.
    EXPECT_EQ(c.pixel(d.peak(kShown[0]).x, d.peak(kShown[0]).y), graphColor(0));
    EXPECT_EQ(c.pixel(d.peak(kShown[2]).x, d.peak(kShown[2]).y), graphColor(1));
    EXPECT_EQ(d.peak(kShown[0]).y, d.base() - bumpPeak(-50, d.plot));

    f.controls().bandChoice->setCurrentIndex(2);
    EXPECT_EQ(settings_.stored("ChannelView", "Band"), "2");
    EXPECT_EQ(f.chartRows(), (std::vector<int>{1}));
    EXPECT_EQ(f.controls().countLabel->text().toStdString(), "6GHz: 1 AP");
    const Drawn six(f);
    const Point top = six.peak(kShown[1]);
    EXPECT_EQ(f.controls().chartArea->canvas().pixel(top.x, top.y), graphColor(0));
    // 320 MHz: twice as wide as 160 MHz on the same axis.
    const std::vector<Point> wide = bumpPoints(kShown[1], six.axis, six.plot);
    BandAp narrower = kShown[1];
    narrower.width = 160;
    const std::vector<Point> half = bumpPoints(narrower, six.axis, six.plot);
    EXPECT_NEAR(wide.back().x - wide.front().x, 2 * (half.back().x - half.front().x), 2);

    // A new list replaces the old one; a band without APs says so.
    f.setShownAps({kShown[0]});
    EXPECT_TRUE(f.chartRows().empty());
    EXPECT_EQ(f.controls().countLabel->text().toStdString(), "6GHz: 0 AP");
}

TEST_F(ChannelViewWindowTest, HoverHighlightsAndAClickFollowsTheAp) {
    ChannelViewWindow f(scan_, settings_);
    f.setShownAps(kShown);
    const Drawn d(f);
    mouse(f.controls().chartArea, QEvent::MouseMove, d.x(100), d.base() - 3);
    EXPECT_EQ(f.hoveredRow(), 1);
    // The other bump fades while one is hovered.
    EXPECT_EQ(f.controls().chartArea->canvas().pixel(d.peak(kShown[0]).x, d.peak(kShown[0]).y),
              fadeColor(graphColor(0)));
    const Legend l = f.legend();
    mouse(f.controls().chartArea, QEvent::MouseMove, l.left + 40, l.top + 5);
    EXPECT_EQ(f.hoveredRow(), 0);
    mouse(f.controls().chartArea, QEvent::MouseMove, d.x(70), d.base() - 3);
    EXPECT_EQ(f.hoveredRow(), -1);

    mouse(f.controls().chartArea, QEvent::MouseButtonPress, d.x(36), d.base() - 3, Qt::LeftButton);
    mouse(f.controls().chartArea, QEvent::MouseButtonPress, d.x(100), d.base() - 3, Qt::RightButton);  // left only
    mouse(f.controls().chartArea, QEvent::MouseButtonPress, d.x(70), d.base() - 3, Qt::LeftButton);    // no bump
    mouse(f.controls().chartArea, QEvent::MouseButtonPress, l.left + 40, l.top + 14 + 5, Qt::LeftButton);
    EXPECT_EQ(scan_.added, (std::vector<std::string>{"AA:00:00:00:00:01", "AA:00:00:00:00:03"}));
}

TEST_F(ChannelViewWindowTest, ALegendLongerThanTheChartScrollsAndTheScrolledRowsAnswerTheMouse) {
    ChannelViewWindow f(scan_, settings_);
    f.showChannelView();
    f.setShownAps(kShown);
    EXPECT_TRUE(f.controls().legendScroll->isHidden());  // three rows fit
    const int chartWidth = f.controls().chartArea->width();

    // A crowded venue: more APs on 5 GHz than legend rows fit beside the chart.
    std::vector<BandAp> crowd;
    for (int i = 0; i < 60; ++i)
        crowd.push_back({36 + 4 * (i % 12), 20, -40 - i / 2, Band::Ghz5, "Hall" + std::to_string(i),
                         "AA:00:00:00:01:" + std::to_string(10 + i)});
    f.setShownAps(crowd);
    const Legend l = f.legend();
    ASSERT_LT(l.rowsDrawn, 60);
    ASSERT_FALSE(f.controls().legendScroll->isHidden());
    EXPECT_EQ(f.controls().legendScroll->maximum(), 60 - l.rowsDrawn);
    EXPECT_EQ(f.controls().chartArea->width() + f.controls().legendScroll->width(),
              chartWidth);  // the bar stands beside the chart
    EXPECT_FALSE(f.controls().legendScroll->geometry().intersects(f.controls().chartArea->geometry()));

    turnWheel(f.controls().chartArea, l.left + 40, l.top + 5, 1);
    EXPECT_GT(f.controls().legendScroll->value(), 0);
    f.controls().legendScroll->setValue(f.controls().legendScroll->maximum());
    const Legend end = f.legend();
    EXPECT_EQ(end.first + end.rowsDrawn, 60);
    const int lastTop = end.top + (end.rowsDrawn - 1) * end.rowHeight;
    EXPECT_EQ(drawnBox(f.controls().chartArea, chartLegendText(crowd.back(), false)).top(), lastTop);

    mouse(f.controls().chartArea, QEvent::MouseMove, end.left + 40, lastTop + 3);
    EXPECT_EQ(f.hoveredRow(), 59);
    mouse(f.controls().chartArea, QEvent::MouseButtonPress, end.left + 40, end.top + 3, Qt::LeftButton);
    EXPECT_EQ(scan_.added, std::vector<std::string>{crowd[static_cast<size_t>(end.first)].bssid});
    mouse(f.controls().chartArea, QEvent::MouseMove, end.left + 40, lastTop + 3);
    turnWheel(f.controls().chartArea, end.left + 40, lastTop + 3, -1);
    EXPECT_EQ(f.hoveredRow(), f.legend().first + end.rowsDrawn - 1);
    EXPECT_LT(f.hoveredRow(), 59);

    // Back to a few APs: all rows fit again and the chart takes its whole width.
    f.setShownAps(kShown);
    EXPECT_TRUE(f.controls().legendScroll->isHidden());
    EXPECT_EQ(f.controls().chartArea->width(), chartWidth);
    EXPECT_EQ(f.legend().first, 0);
}

TEST_F(ChannelViewWindowTest, ShownInFrontAndTheCloseBoxOnlyHides) {
    ChannelViewWindow f(scan_, settings_);
    f.showChannelView();
    EXPECT_TRUE(f.isVisible());
    closeByUser(&f);
    EXPECT_FALSE(f.isVisible());
    f.showChannelView();
    EXPECT_TRUE(f.isVisible());
}

}  // namespace
}  // namespace nimbrela
