#pragma once

// The monitor window "Nimbrela - モニタ": the targets chosen in the scan
// window, their RSSI history in three graph modes, the event list and the
// monitor CSV. It has no timer: the scan window feeds it after every scan,
// also while it is hidden, so history and events accumulate from the first
// scan on. Its close box only hides it.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <utility>
#include <vector>

#include "monitor/EventList.h"
#include "monitor/ChartSelection.h"
#include "monitor/GraphDrawing.h"
#include "monitor/GraphLegend.h"
#include "monitor/MonitorCsv.h"
#include "monitor/MonitorSlots.h"
#include "common/Clock.h"
#include "common/CsvLine.h"
#include "common/LogFolder.h"
#include "common/SettingsStore.h"
#include "common/WindowPeers.h"
#include "ui/PanelWindow.h"
#include "ui/Surface.h"

namespace nimbrela {

class MonitorWindow : public PanelWindow, public MonitorWindowApi {
    Q_OBJECT
public:
    // Reads its settings at once (graph mode, band, logging) and stays hidden.
    // `logWrite` puts the log's bytes into its file (empty: write(2)).
    MonitorWindow(ScanWindowApi& scanWindow, SettingsStore& settings, const LogFolder& logs, const Clock& clock,
                  QWidget* parent = nullptr, WriteBytes logWrite = {});

    void refreshTargets(const std::vector<MonitorTargetSample>& targets) override;
    void clearTargetsAndHide() override;
    void showMonitor() override;
    void setChannelBusy(const std::vector<ChannelBusy>& channels) override;

    // The controls, reached by tests as the user reaches them.
    struct Controls {
        QLabel* graphModeLabel = nullptr;
        QComboBox* graphModeChoice = nullptr;
        QComboBox* chartBandChoice = nullptr;
        QPushButton* clearAllButton = nullptr;
        QCheckBox* monitorLogCheck = nullptr;
        QLabel* targetListTitle = nullptr;
        Surface* targetList = nullptr;
        // Scrolls the target list when it is longer than its area.
        QScrollBar* targetListScroll = nullptr;
        Surface* graphArea = nullptr;
        // Scrolls the small graphs, or the legend of the overlay and the chart,
        // when their rows do not all fit.
        QScrollBar* graphScroll = nullptr;
        Surface* eventArea = nullptr;
    };
    const Controls& controls() const { return controls_; }

    const MonitorSlots& monitorSlots() const { return slots_; }
    const EventList& eventList() const { return events_; }
    const MonitorCsvLog& monitorLog() const { return log_; }
    const ChartSelection& chartSelection() const { return chartSelection_; }
    const std::vector<BandAp>& chartTable() const { return chartTable_; }
    int hoveredRow() const { return hoveredRow_; }
    const Legend& legend() const { return legend_; }

    void layoutMonitor();
    void redrawMonitor();
    void drawTargetList();
    void drawGraph();
    void drawEventList();

    // The surfaces' slots, public so window tests can run them as a mouse would.
    void onGraphMouseMoved(int x, int y);
    void onGraphPressed(MouseButton button, int x, int y);
    void onTargetListPressed(MouseButton button, int x, int y);

protected:
    // The top row, the three areas and their scroll bars, then every area drawn again.
    void layoutAndDraw() override;

private:
    void restoreSettings();
    // Rows of the graph beyond its area in the current mode, and how many it shows.
    std::pair<int, int> graphRowsHidden(const PanelText& text) const;
    // Drawn after a scroll: the row now under the pointer is the one hovered.
    void onGraphScrolled();
    void onModeChanged();
    void onChartBandChanged();
    void onClearAllClicked();
    void onLogClicked();
    // Appends this update's rows and tells the event list when that fails or works again.
    void writeLog();

    Controls controls_;
    ScanWindowApi& scanWindow_;
    SettingsStore& settings_;
    const Clock& clock_;
    MonitorSlots slots_;
    EventList events_;
    MonitorCsvLog log_;
    ChartSelection chartSelection_;
    std::vector<BandAp> chartTable_;
    std::vector<ChannelBusy> busy_;  // the adapter's busy share per channel, under the chart's bumps
    int hoveredRow_ = -1;
    Legend legend_;
};

}  // namespace nimbrela
