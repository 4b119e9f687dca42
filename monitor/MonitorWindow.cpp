#include "monitor/MonitorWindow.h"

#include "ui/WindowBehaviour.h"
#include "base/UiText.h"

#include <QSignalBlocker>
#include <algorithm>
#include <iterator>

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

constexpr int kClientWidthTwips = 8400;
constexpr int kClientHeightTwips = 7200;
// The client size as designed for the 9 pt window font; a larger font opens it larger.
QSize designedSize() { return {twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips)}; }
constexpr int kListLeftTwips = 60;
constexpr int kListTopTwips = 420;
// The top row as designed for the 9 pt window font: graphModeLabel, graphModeChoice,
// chartBandChoice, clearAllButton, monitorLogCheck, targetListTitle.
constexpr TwipsRect kTopRow[] = {{60, 105, 450, 240},  {540, 60, 2460, 315},  {3090, 60, 1110, 315},
                                 {4290, 45, 960, 345}, {5370, 75, 1740, 285}, {7200, 105, 1140, 240}};
// The list starts this far below the top row.
constexpr int kListGapTwips = kListTopTwips - 390;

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

    graphModeLabel = new QLabel(QString::fromUtf8(uiText("monitor", "表示:")), this);
    graphModeChoice = new QComboBox(this);
    chartBandChoice = new QComboBox(this);
    clearAllButton = new QPushButton(QString::fromUtf8(uiText("monitor", "全解除")), this);
    monitorLogCheck = new QCheckBox(QString::fromUtf8(uiText("monitor", "モニタログ保存")), this);
    targetListTitle = new QLabel(QString::fromUtf8(uiText("monitor", "モニタ対象")), this);
    const QList<QWidget*> topRow{graphModeLabel, graphModeChoice, chartBandChoice,
                                 clearAllButton, monitorLogCheck, targetListTitle};
    for (size_t i = 0; i < std::size(kTopRow); ++i) placeTwips(topRow[static_cast<qsizetype>(i)], kTopRow[i]);

    targetList = new Surface(this);
    targetListScroll = new QScrollBar(Qt::Vertical, this);
    targetListScroll->hide();
    connect(targetListScroll, &QScrollBar::valueChanged, this, [this] { drawTargetList(); });
    graphArea = new Surface(this);
    graphScroll = new QScrollBar(Qt::Vertical, this);
    graphScroll->hide();
    connect(graphScroll, &QScrollBar::valueChanged, this, [this] { onGraphScrolled(); });
    eventArea = new Surface(this);
    placeTwips(targetList, {kListLeftTwips, kListTopTwips, kClientWidthTwips - 120, 96 * 15});

    targetList->onMouseDown = [this](MouseButton b, int x, int y) { onTargetListPressed(b, x, y); };
    graphArea->onMouseMove = [this](MouseButton, int x, int y) { onGraphMouseMoved(x, y); };
    graphArea->onMouseDown = [this](MouseButton b, int x, int y) { onGraphPressed(b, x, y); };
    scrollWithWheel(*graphArea, *graphScroll);

    connect(graphModeChoice, &QComboBox::currentIndexChanged, this, [this] { onModeChanged(); });
    connect(chartBandChoice, &QComboBox::currentIndexChanged, this, [this] { onChartBandChanged(); });
    connect(clearAllButton, &QPushButton::clicked, this, [this] { onClearAllClicked(); });
    connect(monitorLogCheck, &QCheckBox::clicked, this, [this] { onLogClicked(); });

    finishBuilding();
    restoreSettings();
}

void MonitorWindow::restoreSettings() {
    {
        const QSignalBlocker blockMode(graphModeChoice);
        const QSignalBlocker blockBand(chartBandChoice);
        graphModeChoice->addItem(QString::fromUtf8(uiText("monitor", "方式1: 個別グラフ")));
        graphModeChoice->addItem(QString::fromUtf8(uiText("monitor", "方式2: 重ね描き(色別)")));
        graphModeChoice->addItem(QString::fromUtf8(uiText("monitor", "方式3: ch占有")));
        chartBandChoice->addItem(QStringLiteral("2.4GHz"));
        chartBandChoice->addItem(QStringLiteral("5GHz"));
        chartBandChoice->addItem(QStringLiteral("6GHz"));
        graphModeChoice->setCurrentIndex(settings_.get(settings::kGraphMode));
        chartBandChoice->setCurrentIndex(settings_.get(settings::kChartBand));
    }
    // Selecting stores both keys again and draws, as a change by the user would.
    onModeChanged();
    onChartBandChanged();

    if (settings_.get(settings::kMonitorLog)) {
        monitorLogCheck->setChecked(true);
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
    QList<QRect> designed;
    for (const TwipsRect& r : kTopRow) designed.append(toPixels(r));
    const int rowBottom = wrapRowToCaptions(
        {graphModeLabel, graphModeChoice, chartBandChoice, clearAllButton, monitorLogCheck, targetListTitle}, designed,
        width() - twipsToPixels(60));
    // The areas' rows and lines follow the font their texts are drawn in.
    const PanelText text = panelText(font());
    const MonitorLayout l = monitorLayout(pixelsToTwips(width()), pixelsToTwips(height()), slots_.targetCount(),
                                          pixelsToTwips(rowBottom) + kListGapTwips, text);
    placeTwips(targetList, {l.left, l.listTop, l.width, l.listHeight});
    placeTwips(graphArea, {l.left, l.graphTop, l.width, l.graphHeight});
    placeTwips(eventArea, {l.left, l.eventTop, l.width, l.eventHeight});
    // Rows beyond the list's height are reached with its scroll bar, beside the list.
    const int shown = targetListRowsShown(targetList->height(), text);
    scrollBeside(*targetList, *targetListScroll, std::max(slots_.targetCount() - shown, 0), shown);
    // So are rows of small graphs or of the legend beyond the graph's height.
    const auto [hidden, page] = graphRowsHidden(text);
    scrollBeside(*graphArea, *graphScroll, hidden, page);
}

std::pair<int, int> MonitorWindow::graphRowsHidden(const PanelText& text) const {
    const int w = graphArea->width();
    const int h = graphArea->height();
    const int n = slots_.targetCount();
    switch (std::clamp(graphModeChoice->currentIndex(), 0, 2)) {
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
            static_cast<int>(chartView(chartTableFromSlots(slots_), chartBandChoice->currentIndex()).size());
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
    nimbrela::drawTargetList(panelCanvas(*targetList), slots_, targetListScroll->value());
    targetList->update();
}

void MonitorWindow::drawGraph() {
    GraphState state;
    state.mode = std::clamp(graphModeChoice->currentIndex(), 0, 2);
    state.band = std::clamp(chartBandChoice->currentIndex(), 0, 2);
    state.hoveredRow = hoveredRow_;
    state.firstCellRow = graphScroll->value();
    state.legendScrolled = graphScroll->value();
    state.chartSelection = &chartSelection_;
    if (state.mode == kChannelOccupancy) {
        // The chart always shows the targets: its table is refilled from them.
        chartTable_ = chartTableFromSlots(slots_);
        legend_ = drawChannelOccupancy(panelCanvas(*graphArea), chartTable_, slots_.targetCount(), state);
    } else {
        const Legend drawn = nimbrela::drawGraph(panelCanvas(*graphArea), slots_, state);
        legend_ = drawn;
    }
    graphArea->update();
}

void MonitorWindow::drawEventList() {
    nimbrela::drawEventList(panelCanvas(*eventArea), events_);
    eventArea->update();
}

void MonitorWindow::onGraphScrolled() {
    drawGraph();
    if (pointer()) onGraphMouseMoved(pointer()->x(), pointer()->y());
}

void MonitorWindow::onGraphMouseMoved(int x, int y) {
    rememberPointer(x, y);
    if (graphModeChoice->currentIndex() == kSmallGraphs) {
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
    if (graphModeChoice->currentIndex() != kChannelOccupancy || button != MouseButton::Left) return;
    const int row = legendHit(legend_, x, y);
    if (row < 0) return;
    const std::vector<int> view = chartView(chartTable_, chartBandChoice->currentIndex());
    if (row >= static_cast<int>(view.size())) return;
    chartSelection_.toggle(chartTable_[static_cast<size_t>(view[static_cast<size_t>(row)])].bssid);
    drawGraph();
}

void MonitorWindow::onTargetListPressed(MouseButton, int, int y) {
    const int row = targetListRowAt(y, slots_.targetCount(), targetListScroll->value(), panelText(targetList->font()));
    if (row < 0) return;
    const std::string bssid = slots_.slot(row).bssid;  // a copy: the call refreshes the slots
    if (!bssid.empty()) scanWindow_.removeTarget(bssid);
}

void MonitorWindow::onModeChanged() {
    const int mode = std::clamp(graphModeChoice->currentIndex(), 0, 2);
    settings_.set(settings::kGraphMode, mode);
    chartBandChoice->setVisible(mode == kChannelOccupancy);
    {
        // The graph's bar scrolls something else in the new mode: it starts at the top.
        const QSignalBlocker block(graphScroll);
        graphScroll->setValue(0);
    }
    // The band chooser comes or goes in the top row: laid out again, every area is drawn again.
    layoutMonitor();
    redrawMonitor();
}

void MonitorWindow::onChartBandChanged() {
    settings_.set(settings::kChartBand, std::clamp(chartBandChoice->currentIndex(), 0, 2));
    // Another band has another legend: it may need its scroll bar or not.
    // Laid out again, every area is drawn again.
    layoutMonitor();
    redrawMonitor();
}

void MonitorWindow::onClearAllClicked() { scanWindow_.clearTargets(); }

void MonitorWindow::onLogClicked() { log_.setEnabled(monitorLogCheck->isChecked(), clock_.wallTime()); }

void MonitorWindow::layoutAndDraw() {
    layoutMonitor();
    redrawMonitor();
}

}  // namespace nimbrela
