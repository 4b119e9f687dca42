#include "monitor/ChannelViewWindow.h"

#include "ui/QtText.h"

#include <QSignalBlocker>
#include <algorithm>
#include <array>

#include "monitor/ChannelView.h"
#include "monitor/ChannelChart.h"
#include "monitor/ChartDrawing.h"
#include "monitor/PanelCanvas.h"
#include "ui/Canvas.h"
#include "ui/CaptionRows.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/ScrollBeside.h"
#include "ui/WindowBehaviour.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

// The window as designed for the 9 pt window font, in twips; a larger font opens it larger.
struct DesignedLayout {
    int clientWidth = 10800;
    int clientHeight = 5400;
    // The top row, left to right.
    TwipsRect bandLabel{60, 105, 720, 240};
    TwipsRect bandChoice{810, 60, 1110, 315};
    TwipsRect countLabel{2040, 105, 2400, 240};
    // The chart below it, down to the bottom margin.
    TwipsRect chartArea{60, 450, 10800 - 120, 5400 - 450 - 60};
    int chartGap = 450 - 375;  // the chart starts this far below the top row
    int margin = 60;           // right of the top row, beside and below the chart
};
constexpr DesignedLayout kDesigned{};

QSize designedSize() { return {twipsToPixels(kDesigned.clientWidth), twipsToPixels(kDesigned.clientHeight)}; }

std::array<DesignedPlace, 3> topRow(const ChannelViewWindow::Controls& c) {
    return {{{c.bandLabel, kDesigned.bandLabel},
             {c.bandChoice, kDesigned.bandChoice},
             {c.countLabel, kDesigned.countLabel}}};
}

}  // namespace

ChannelViewWindow::ChannelViewWindow(ScanWindowApi& scanWindow, SettingsStore& settings, QWidget* parent)
    : PanelWindow(designedSize(), parent), scanWindow_(scanWindow), settings_(settings) {
    setWindowTitle(toQString(uiText("monitor", kChannelViewCaption.data())));
    setFont(windowFont(9.0));

    controls_.bandLabel = new QLabel(QString::fromUtf8(uiText("monitor", "バンド:")), this);
    controls_.bandChoice = new QComboBox(this);
    controls_.countLabel = new QLabel(this);
    placeAsDesigned(topRow(controls_));
    controls_.chartArea = new Surface(this);
    placeTwips(controls_.chartArea, kDesigned.chartArea);
    controls_.chartArea->onMouseMove = [this](MouseButton, int x, int y) { onChartMouseMoved(x, y); };
    controls_.chartArea->onMouseDown = [this](MouseButton b, int x, int y) { onChartPressed(b, x, y); };
    controls_.legendScroll = new QScrollBar(Qt::Vertical, this);
    controls_.legendScroll->hide();
    connect(controls_.legendScroll, &QScrollBar::valueChanged, this, [this] { onLegendScrolled(); });
    scrollWithWheel(*controls_.chartArea, *controls_.legendScroll);

    {
        const QSignalBlocker block(controls_.bandChoice);
        for (const std::string_view band : kChannelViewBands) controls_.bandChoice->addItem(toQString(band));
        controls_.bandChoice->setCurrentIndex(settings_.get(settings::kChannelViewBand));
    }
    connect(controls_.bandChoice, &QComboBox::currentIndexChanged, this, [this] { onBandChanged(); });

    finishBuilding();
    drawChart();
}

void ChannelViewWindow::setShownAps(const std::vector<BandAp>& aps) {
    aps_ = aps;
    drawChart();
}

void ChannelViewWindow::setChannelBusy(const std::vector<ChannelBusy>& channels) {
    busy_ = channels;
    drawChart();
}

void ChannelViewWindow::showChannelView() {
    drawChart();
    showInFront(*this);
}

void ChannelViewWindow::drawChart() {
    const int band = std::clamp(controls_.bandChoice->currentIndex(), 0, 2);
    view_ = chartView(aps_, band);
    if (hoveredRow_ >= static_cast<int>(view_.size())) hoveredRow_ = -1;
    const QString count = toQString(channelViewCount(band, view_.size()));
    // A new count may need more room, a new number of hidden legend rows
    // another scroll bar (the rows that fit follow the chart's height alone).
    if (count != controls_.countLabel->text() ||
        legendRowsHidden(chartLegendAtTop()) != controls_.legendScroll->maximum()) {
        controls_.countLabel->setText(count);
        layoutControls();
    }
    GraphState state;
    state.mode = kChannelOccupancy;
    state.band = band;
    state.hoveredRow = hoveredRow_;
    state.legendScrolled = controls_.legendScroll->value();
    state.emptyText = uiText("monitor", kChannelViewEmpty.data());
    state.channelBusy = &busy_;
    legend_ = drawChannelOccupancy(panelCanvas(*controls_.chartArea), aps_, 0, state);
    controls_.chartArea->update();
}

Legend ChannelViewWindow::chartLegendAtTop() const {
    return chartLegend(controls_.chartArea->width(), controls_.chartArea->height(), static_cast<int>(view_.size()), 0,
                       panelText(font()));
}

int ChannelViewWindow::rowAt(int x, int y) const {
    Canvas& c = panelCanvas(*controls_.chartArea);
    return chartRowAt(legend_, aps_, view_, bandAxis(std::clamp(controls_.bandChoice->currentIndex(), 0, 2)),
                      chartPlot(c.width(), c.height(), panelText(c)), x, y);
}

void ChannelViewWindow::onLegendScrolled() {
    drawChart();
    if (pointer()) onChartMouseMoved(pointer()->x(), pointer()->y());
}

void ChannelViewWindow::onChartMouseMoved(int x, int y) {
    rememberPointer(x, y);
    const int row = rowAt(x, y);
    if (row == hoveredRow_) return;
    hoveredRow_ = row;
    drawChart();
}

void ChannelViewWindow::onChartPressed(MouseButton button, int x, int y) {
    if (button != MouseButton::Left) return;
    const int row = rowAt(x, y);
    if (row < 0 || row >= static_cast<int>(view_.size())) return;
    // Copied: the scan window's answer feeds this window a new list.
    const std::string bssid = aps_[static_cast<size_t>(view_[static_cast<size_t>(row)])].bssid;
    scanWindow_.addTarget(bssid);
}

void ChannelViewWindow::onBandChanged() {
    settings_.set(settings::kChannelViewBand, std::clamp(controls_.bandChoice->currentIndex(), 0, 2));
    hoveredRow_ = -1;
    drawChart();
}

void ChannelViewWindow::layoutControls() {
    // The top row grows with the window font, in a second line where the window is too narrow.
    const int rowBottom = wrapRowToCaptions(topRow(controls_), width() - twipsToPixels(kDesigned.margin));
    const int left = twipsToPixels(kDesigned.chartArea.left);
    const int top = rowBottom + twipsToPixels(kDesigned.chartGap);
    const int w = width() - 2 * left;
    const int h = height() - top - twipsToPixels(kDesigned.margin);
    // A window too small for the chart keeps the chart's last size.
    if (w <= 0 || h <= 0) return;
    controls_.chartArea->setGeometry(left, top, w, h);
    const Legend l = chartLegendAtTop();
    scrollBeside(*controls_.chartArea, *controls_.legendScroll, legendRowsHidden(l), l.rowsDrawn);
}

void ChannelViewWindow::layoutAndDraw() {
    layoutControls();
    drawChart();
}

}  // namespace nimbrela
