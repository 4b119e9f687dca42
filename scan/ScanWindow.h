#pragma once

// The scan window: the start-up window and the spine of the program. It owns
// the latest scan result, drives the scan cycle with its timer, keeps its
// settings and opens the other windows through the WindowHub. The controls are
// built by ScanControls, the AP list is shown by ApListView and the table logic
// lives in plain classes (ApTable, ScanFilterState, MonitorTargets,
// ScanCsvLog); this class wires them together.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/BssListDecoder.h"
#include "scan/ApListView.h"
#include "scan/ApTable.h"
#include "scan/ColumnList.h"
#include "scan/ListSort.h"
#include "scan/Maintenance.h"
#include "scan/MonitorTargets.h"
#include "scan/ScanCsvLog.h"
#include "scan/ScanControls.h"
#include "scan/ScanFilters.h"
#include "common/Clock.h"
#include "common/LogFolder.h"
#include "common/SettingsStore.h"
#include "common/WindowPeers.h"
#include "common/Dialogs.h"
#include "ui/Surface.h"
#include "wlan/WlanClient.h"

class QSocketNotifier;

namespace nimbrela {

class VendorTable;

// What the scan window works with; everything outlives the window.
struct ScanWindowServices {
    WlanClient& client;
    SettingsStore& store;
    const LogFolder& logs;
    WindowHub& hub;
    Dialogs& dialogs;
    CommandLauncher& launcher;
    const Clock& clock;
    // Put in front of every adapter item, e.g. to say that the demo environment is shown.
    std::string adapterNote;
    // Puts the CSV log's bytes into its file; empty: write(2). Tests make it fail.
    WriteBytes logWrite;
    // The makers the list names; the program's, loaded before the windows (null: none).
    const VendorTable* vendors = nullptr;
    // The AP names the survey writes (common/ApNames.h), for the tooltip of a BSSID; empty: none.
    std::string apNamesFile;
};

class ScanWindow : public QMainWindow, public ScanWindowApi {
    Q_OBJECT
public:
    explicit ScanWindow(ScanWindowServices services, QWidget* parent = nullptr);
    ~ScanWindow() override;

    // When the slow half of the start-up runs: at once, or once the window's
    // first picture is on the screen (the program's way, so that the window
    // shows before the adapters are asked and the makers' registry is read).
    enum class AdapterStart { Now, AfterFirstDraw };
    // Start-up: restores the font size, filters, columns and sort from the
    // settings and shows empty panels with the timer off; then fills the adapter
    // list (selecting an adapter asks for a scan and refreshes once, not drawn:
    // the list opens empty), starts the CSV log when it was on and restores the
    // monitor targets.
    void startUp(AdapterStart adapterStart = AdapterStart::Now);

    // Ends the program when the window closes (set by main; tests leave it off).
    void setQuitOnClose(bool on) { quitOnClose_ = on; }
    // Called once, when the window's first picture is on the screen.
    std::function<void()> onFirstDrawn;
    // Called once, when the start-up is complete.
    std::function<void()> onStartedUp;

    // --- slots (public so window tests can run them like a click would) ---
    void onStartClicked();
    void onScanTimeout();
    // The source says new results are ready: while the cycle runs they are
    // shown at once, between the timer's own refreshes.
    void onResultsReady();
    void refreshScan();
    void selectAdapter();
    void onClearListClicked();
    void onRescanClicked();
    void onClearCacheClicked();
    void onDeleteProfileClicked();
    void onSelectAllClicked();
    void onDeselectAllClicked();
    void onMonitorClicked();
    void onReportClicked();
    void onFontClicked(int index);
    void onColumnToggled(int index);
    void onShowAllColumns();
    // A press on list panel `panel`: the left button follows or drops the AP,
    // the right one opens its IE detail or its group.
    void onListPressed(int panel, MouseButton button, int x, int y);
    // A click on a column title sorts by it; a second click turns the order round.
    void onColumnTitleClicked(int column);
    // Stops the timer, stores the settings and closes the other windows; once.
    void shutDown();

    // "チャネル図": shows the channel view and feeds it from now on.
    void onChannelViewClicked();

    // ScanWindowApi (called by the monitor and channel view windows)
    void removeTarget(const std::string& bssid) override;
    void clearTargets() override;
    void addTarget(const std::string& bssid) override;

    // --- state for tests ---
    const ApTable& table() const { return table_; }
    const MonitorTargets& targets() const { return targets_; }
    const ScanFilters& filters() const { return filters_.filters(); }
    const ScanCsvLog& csvLog() const { return csv_; }
    int fontSize() const { return listView_->metrics().fontSize; }
    const ListMetrics& metrics() const { return listView_->metrics(); }
    const ColumnVisibility& columnVisibility() const { return listView_->columns(); }
    const ListSortChoice& sortChoice() const { return sort_; }
    bool combinedMode() const;
    // Band shown on panel a, or -1 when the panel is hidden.
    int panelBand(int panel) const;
    std::string statusText() const;
    // The controls, for tests to press and read.
    const ScanControls& controls() const { return controls_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    // "言語 / Language": the interface language of the next start.
    void buildLanguageMenu();
    void buildWindowMenu();
    // The window's first size: as designed, inside the screen.
    void sizeToScreen();
    void connectControls();
    void connectFilterControls();
    void applyUpdate(TableUpdate update);
    void syncFilterControls();
    void fillAdapterList();
    // The second half of startUp(); once.
    void openAdapters();
    // Watches the source's results-ready descriptor, for sources that have one.
    void listenForResults();
    void setStatus(const std::string& text);
    void showStatus();
    // The scan's line: how many APs, per band, how many a filter hides, and when.
    void showScanStatus(WallTime t);
    WallTime now() const;
    // Appends the scan to the CSV log; the status line says when that fails.
    void writeCsvLog(const std::vector<ApEntry>& entries, WallTime t);

    // the list
    // The table changed: the scroll ranges follow it and the list is drawn again.
    void tableChanged();
    // The panels placed again, their scroll ranges set and drawn.
    void rearrangeList();
    void redrawList();
    // Puts a scan result (strongest first) into the table in the list's order.
    void replaceTable(std::vector<ApEntry> strongestFirst);

    // monitor feed
    void updateMonitor();
    void syncMonitorWindow();
    // The channel view gets the shown APs once it was opened.
    void feedChannelView();

    // The maintenance commands reach the window through this.
    class MaintenanceBridge : public MaintenanceHost {
    public:
        explicit MaintenanceBridge(ScanWindow& window) : window_(window) {}
        bool requestScan() override;
        void emptyList() override;
        void refreshView() override;
        void setStatus(const std::string& text) override;
        std::string clockNow() override;

    private:
        ScanWindow& window_;
    };

    ScanWindowServices services_;
    MaintenanceBridge maintenanceHost_{*this};
    Maintenance maintenance_;
    ScanFilterState filters_;
    ChannelBusyTracker channelBusy_;  // the adapter's busy share per channel over the scans
    ScanDecoder decoder_;  // reads again only the elements that changed since the last scan
    ApTable table_;
    MonitorTargets targets_;
    ScanCsvLog csv_;
    ListSortChoice sort_;
    ListOrder order_;
    std::optional<WallTime> scanStatusAt_;  // the status line shows the scan of this time
    std::vector<std::string> adapterGuids_;
    std::string status_;  // the whole status line; the label may show it shortened
    bool loaded_ = false;
    bool channelViewFed_ = false;
    bool unloaded_ = false;
    bool quitOnClose_ = false;
    bool drawnOnce_ = false;
    bool adaptersPending_ = false;  // openAdapters() waits for the first picture
    QWidget* client_ = nullptr;
    ScanControls controls_;
    std::unique_ptr<ApListView> listView_;  // on the controls' panels
    QSocketNotifier* resultsReady_ = nullptr;
};

}  // namespace nimbrela
