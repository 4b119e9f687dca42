#include "monitor/MonitorWindow.h"

#include "ui/WindowBehaviour.h"
#include "base/UiText.h"

#include <QSignalBlocker>
#include <algorithm>
#include <array>

#include "monitor/ChannelChart.h"
#include "monitor/ChartDrawing.h"
#include "monitor/HistoryGraph.h"
#include "monitor/MonitorDrawing.h"
#include "monitor/MonitorLayout.h"
#include "monitor/PanelCanvas.h"
#include "ui/Canvas.h"
#include "ui/CaptionRows.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/ScrollBeside.h"

namespace nimbrela {

namespace {

// The window as designed for the 9 pt window font, in twips; a larger font
// opens it larger. Below the top row, monitorLayout places the three areas.
struct DesignedLayout {
    int clientWidth = 8400;
    int clientHeight = 7200;
    // The top row, left to right.
    TwipsRect graphModeLabel{60, 105, 450, 240};
    TwipsRect graphModeChoice{540, 60, 2460, 315};
    TwipsRect chartBandChoice{3090, 60, 1110, 315};
    TwipsRect clearAllButton{4290, 45, 960, 345};
    TwipsRect monitorLogCheck{5370, 75, 1740, 285};
    TwipsRect targetListTitle{7200, 105, 1140, 240};
    // The target list until the first layout.
    TwipsRect targetList{60, 420, 8400 - 120, 96 * 15};
    int listGap = 420 - 390;  // the list starts this far below the top row
    int rightMargin = 60;     // the top row goes on in a second line short of it
};
constexpr DesignedLayout kDesigned{};

QSize designedSize() { return {twipsToPixels(kDesigned.clientWidth), twipsToPixels(kDesigned.clientHeight)}; }

std::array<DesignedPlace, 6> topRow(const MonitorWindow::Controls& c) {
    return {{{c.graphModeLabel, kDesigned.graphModeLabel},
             {c.graphModeChoice, kDesigned.graphModeChoice},
             {c.chartBandChoice, kDesigned.chartBandChoice},
             {c.clearAllButton, kDesigned.clearAllButton},
             {c.monitorLogCheck, kDesigned.monitorLogCheck},
             {c.targetListTitle, kDesigned.targetListTitle}}};
}

}  // namespace

MonitorWindow::MonitorWindow(ScanWindowApi& scanWindow, SettingsStore& settings, const LogFolder& logs,
                             const Clock& clock, QWidget* parent, WriteBytes logWrite)
    : PanelWindow(designedSize(), parent),
      scanWindow_(scanWindow),
      settings_(settings),
      clock_(clock),
      log_(settings, logs, std::move(logWrite)) {
    setWindowTitle(QString::fromUtf8(uiText("monitor", "Nimbrela - モニタ")));
    setFont(windowFont(9.0));

    controls_.graphModeLabel = new QLabel(QString::fromUtf8(uiText("monitor", "表示:")), this);
    controls_.graphModeChoice = new QComboBox(this);
    controls_.chartBandChoice = new QComboBox(this);
    controls_.clearAllButton = new QPushButton(QString::fromUtf8(uiText("monitor", "全解除")), this);
    controls_.monitorLogCheck = new QCheckBox(QString::fromUtf8(uiText("monitor", "モニタログ保存")), this);
    controls_.targetListTitle = new QLabel(QString::fromUtf8(uiText("monitor", "モニタ対象")), this);
    placeAsDesigned(topRow(controls_));

    controls_.targetList = new Surface(this);
    controls_.targetListScroll = new QScrollBar(Qt::Vertical, this);
    controls_.targetListScroll->hide();
    connect(controls_.targetListScroll, &QScrollBar::valueChanged, this, [this] { drawTargetList(); });
    controls_.graphArea = new Surface(this);
    controls_.graphScroll = new QScrollBar(Qt::Vertical, this);
    controls_.graphScroll->hide();
    connect(controls_.graphScroll, &QScrollBar::valueChanged, this, [this] { onGraphScrolled(); });
    controls_.eventArea = new Surface(this);
    placeTwips(controls_.targetList, kDesigned.targetList);

    controls_.targetList->onMouseDown = [this](MouseButton b, int x, int y) { onTargetListPressed(b, x, y); };
    controls_.graphArea->onMouseMove = [this](MouseButton, int x, int y) { onGraphMouseMoved(x, y); };
    controls_.graphArea->onMouseDown = [this](MouseButton b, int x, int y) { onGraphPressed(b, x, y); };
    scrollWithWheel(*controls_.graphArea, *controls_.graphScroll);

    connect(controls_.graphModeChoice, &QComboBox::currentIndexChanged, this, [this] { onModeChanged(); });
    connect(controls_.chartBandChoice, &QComboBox::currentIndexChanged, this, [this] { onChartBandChanged(); });
    connect(controls_.clearAllButton, &QPushButton::clicked, this, [this] { onClearAllClicked(); });
    connect(controls_.monitorLogCheck, &QCheckBox::clicked, this, [this] { onLogClicked(); });

    finishBuilding();
    restoreSettings();
}

void MonitorWindow::restoreSettings() {
    {
        const QSignalBlocker blockMode(controls_.graphModeChoice);
        const QSignalBlocker blockBand(controls_.chartBandChoice);
        controls_.graphModeChoice->addItem(QString::fromUtf8(uiText("monitor", "方式1: 個別グラフ")));
        controls_.graphModeChoice->addItem(QString::fromUtf8(uiText("monitor", "方式2: 重ね描き(色別)")));
        controls_.graphModeChoice->addItem(QString::fromUtf8(uiText("monitor", "方式3: ch占有")));
        controls_.chartBandChoice->addItem(QStringLiteral("2.4GHz"));
        controls_.chartBandChoice->addItem(QStringLiteral("5GHz"));
        controls_.chartBandChoice->addItem(QStringLiteral("6GHz"));
        controls_.graphModeChoice->setCurrentIndex(settings_.get(settings::kGraphMode));
        controls_.chartBandChoice->setCurrentIndex(settings_.get(settings::kChartBand));
    }
    // Selecting stores both keys again and draws, as a change by the user would.
    onModeChanged();
    onChartBandChanged();

    if (settings_.get(settings::kMonitorLog)) {
        controls_.monitorLogCheck->setChecked(true);
        onLogClicked();
    }
    layoutMonitor();
    redrawMonitor();
}

void MonitorWindow::refreshTargets(const std::vector<MonitorTargetSample>& targets) {
    const std::vector<MonitorEvent> raised = slots_.refresh(targets);
    if (!raised.empty()) {
        const WallTime now = clock_.wallTime();
        for (const MonitorEvent& e : raised) events_.addEvent(now, e.bssid, e.text);
    }
    if (log_.enabled()) writeLog();
    layoutMonitor();
    redrawMonitor();
}

void MonitorWindow::writeLog() {
    const WallTime now = clock_.wallTime();
    // A failed batch is said once per run of failures, in the event list.
    switch (log_.writeMonitorCsv(slots_, now)) {
    case LogWriteWatch::Change::Failed: events_.addNotice(now, log_.writeWatch().failedText()); break;
    case LogWriteWatch::Change::Resumed: events_.addNotice(now, log_.writeWatch().resumedText()); break;
    case LogWriteWatch::Change::None: break;
    }
}

void MonitorWindow::clearTargetsAndHide() {
    slots_.clearTargets();
    layoutMonitor();
    redrawMonitor();
    hide();
}

void MonitorWindow::showMonitor() { showInFront(*this); }

void MonitorWindow::layoutMonitor() {
    // The top row grows with the window font and goes on in a second line
    // where the window is too narrow; the three areas take what is left.
    const int rowBottom = wrapRowToCaptions(topRow(controls_), width() - twipsToPixels(kDesigned.rightMargin));
    // The areas' rows and lines follow the font their texts are drawn in.
    const PanelText text = panelText(font());
    const MonitorLayout l = monitorLayout(pixelsToTwips(width()), pixelsToTwips(height()), slots_.targetCount(),
                                          pixelsToTwips(rowBottom) + kDesigned.listGap, text);
    placeTwips(controls_.targetList, {l.left, l.listTop, l.width, l.listHeight});
    placeTwips(controls_.graphArea, {l.left, l.graphTop, l.width, l.graphHeight});
    placeTwips(controls_.eventArea, {l.left, l.eventTop, l.width, l.eventHeight});
    // Rows beyond the list's height are reached with its scroll bar, beside the list.
    const int shown = targetListRowsShown(controls_.targetList->height(), text);
    scrollBeside(*controls_.targetList, *controls_.targetListScroll, std::max(slots_.targetCount() - shown, 0), shown);
    // So are rows of small graphs or of the legend beyond the graph's height.
    const auto [hidden, page] = graphRowsHidden(text);
    scrollBeside(*controls_.graphArea, *controls_.graphScroll, hidden, page);
}

std::pair<int, int> MonitorWindow::graphRowsHidden(const PanelText& text) const {
    const int w = controls_.graphArea->width();
    const int h = controls_.graphArea->height();
    const int n = slots_.targetCount();
    switch (std::clamp(controls_.graphModeChoice->currentIndex(), 0, 2)) {
    case kSmallGraphs: {
        if (n < 1) return {0, 1};
        const SmallGrid grid = smallGrid(n, w, h, text);
        const int cellRows = smallRowsShown(grid, h);
        return {std::max(grid.rows - cellRows, 0), cellRows};
    }
    case kOverlay: {
        const Legend l = overlayLegend(w, h, n, 0, text);
        return {legendRowsHidden(l), l.rowsDrawn};
    }
    default: {
        const int entries =
            static_cast<int>(chartView(chartTableFromSlots(slots_), controls_.chartBandChoice->currentIndex()).size());
        const Legend l = chartLegend(w, h, entries, 0, text);
        return {legendRowsHidden(l), l.rowsDrawn};
    }
    }
}

void MonitorWindow::redrawMonitor() {
    drawTargetList();
    drawGraph();
    drawEventList();
}

void MonitorWindow::drawTargetList() {
    nimbrela::drawTargetList(panelCanvas(*controls_.targetList), slots_, controls_.targetListScroll->value());
    controls_.targetList->update();
}

void MonitorWindow::setChannelBusy(const std::vector<ChannelBusy>& channels) {
    busy_ = channels;
    if (controls_.graphModeChoice->currentIndex() == kChannelOccupancy) drawGraph();
}

void MonitorWindow::drawGraph() {
    GraphState state;
    state.mode = std::clamp(controls_.graphModeChoice->currentIndex(), 0, 2);
    state.band = std::clamp(controls_.chartBandChoice->currentIndex(), 0, 2);
    state.hoveredRow = hoveredRow_;
    state.firstCellRow = controls_.graphScroll->value();
    state.legendScrolled = controls_.graphScroll->value();
    state.chartSelection = &chartSelection_;
    state.channelBusy = &busy_;
    if (state.mode == kChannelOccupancy) {
        // The chart always shows the targets: its table is refilled from them.
        chartTable_ = chartTableFromSlots(slots_);
        legend_ = drawChannelOccupancy(panelCanvas(*controls_.graphArea), chartTable_, slots_.targetCount(), state);
    } else {
        const Legend drawn = nimbrela::drawGraph(panelCanvas(*controls_.graphArea), slots_, state);
        legend_ = drawn;
    }
    controls_.graphArea->update();
}

void MonitorWindow::drawEventList() {
    nimbrela::drawEventList(panelCanvas(*controls_.eventArea), events_);
    controls_.eventArea->update();
}

void MonitorWindow::onGraphScrolled() {
    drawGraph();
    if (pointer()) onGraphMouseMoved(pointer()->x(), pointer()->y());
}

void MonitorWindow::onGraphMouseMoved(int x, int y) {
    rememberPointer(x, y);
    if (controls_.graphModeChoice->currentIndex() == kSmallGraphs) {
        hoveredRow_ = -1;
        return;
    }
    const int row = legendHit(legend_, x, y);
    if (row != hoveredRow_) {
        hoveredRow_ = row;
        drawGraph();
    }
}

void MonitorWindow::onGraphPressed(MouseButton button, int x, int y) {
    if (controls_.graphModeChoice->currentIndex() != kChannelOccupancy || button != MouseButton::Left) return;
    const int row = legendHit(legend_, x, y);
    if (row < 0) return;
    const std::vector<int> view = chartView(chartTable_, controls_.chartBandChoice->currentIndex());
    if (row >= static_cast<int>(view.size())) return;
    chartSelection_.toggle(chartTable_[static_cast<size_t>(view[static_cast<size_t>(row)])].bssid);
    drawGraph();
}

void MonitorWindow::onTargetListPressed(MouseButton, int, int y) {
    const int row = targetListRowAt(y, slots_.targetCount(), controls_.targetListScroll->value(),
                                    panelText(controls_.targetList->font()));
    if (row < 0) return;
    const std::string bssid = slots_.slot(row).bssid;  // a copy: the call refreshes the slots
    if (!bssid.empty()) scanWindow_.removeTarget(bssid);
}

void MonitorWindow::onModeChanged() {
    const int mode = std::clamp(controls_.graphModeChoice->currentIndex(), 0, 2);
    settings_.set(settings::kGraphMode, mode);
    controls_.chartBandChoice->setVisible(mode == kChannelOccupancy);
    {
        // The graph's bar scrolls something else in the new mode: it starts at the top.
        const QSignalBlocker block(controls_.graphScroll);
        controls_.graphScroll->setValue(0);
    }
    // The band chooser comes or goes in the top row: laid out again, every area is drawn again.
    layoutMonitor();
    redrawMonitor();
}

void MonitorWindow::onChartBandChanged() {
    settings_.set(settings::kChartBand, std::clamp(controls_.chartBandChoice->currentIndex(), 0, 2));
    // Another band has another legend: it may need its scroll bar or not.
    // Laid out again, every area is drawn again.
    layoutMonitor();
    redrawMonitor();
}

void MonitorWindow::onClearAllClicked() { scanWindow_.clearTargets(); }

void MonitorWindow::onLogClicked() { log_.setEnabled(controls_.monitorLogCheck->isChecked(), clock_.wallTime()); }

void MonitorWindow::layoutAndDraw() {
    layoutMonitor();
    redrawMonitor();
}

}  // namespace nimbrela
