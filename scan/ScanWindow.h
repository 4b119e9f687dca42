#pragma once

// The scan window: the start-up window and the spine of the program. It owns
// the latest scan result, drives the scan cycle with its timer, draws the AP
// list on up to three surfaces, keeps its settings and opens the other windows
// through the WindowHub. The table logic lives in plain classes (ApTable,
// ScanFilterState, MonitorTargets, ScanCsvLog); this class wires controls to it.

#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/BssListDecoder.h"
#include "scan/ApTable.h"
#include "scan/ColumnList.h"
#include "scan/ListPainter.h"
#include "scan/ListSort.h"
#include "scan/Maintenance.h"
#include "scan/MonitorTargets.h"
#include "scan/ScanCsvLog.h"
#include "scan/ScanFilters.h"
#include "common/Clock.h"
#include "common/LogFolder.h"
#include "common/SettingsStore.h"
#include "common/WindowPeers.h"
#include "common/Dialogs.h"
#include "ui/Surface.h"
#include "wlan/WlanClient.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QSocketNotifier;
class QTimer;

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
    int fontSize() const { return metrics_.fontSize; }
    const ListMetrics& metrics() const { return metrics_; }
    const ColumnVisibility& columnVisibility() const { return columnVisibility_; }
    const ListSortChoice& sortChoice() const { return sort_; }
    bool combinedMode() const;
    // Band shown on panel a, or -1 when the panel is hidden.
    int panelBand(int panel) const;
    std::string statusText() const;

    // --- controls ---
    QLabel* intervalLabel = nullptr;
    QComboBox* intervalChoice = nullptr;
    QPushButton* startButton = nullptr;
    QCheckBox* csvLogBox = nullptr;
    std::array<QCheckBox*, 3> bandBoxes{};
    std::array<QCheckBox*, 3> subBandBoxes{};
    QCheckBox* allBandsBox = nullptr;
    QLabel* statusLabel = nullptr;
    std::array<QPushButton*, 2> fontSizeButtons{};
    QCheckBox* groupingBox = nullptr;
    QComboBox* groupToleranceChoice = nullptr;
    QCheckBox* groupDevicesBox = nullptr;
    QLabel* filterLabel = nullptr;
    QComboBox* filterTargetChoice = nullptr;
    QLineEdit* filterTextField = nullptr;
    QComboBox* minRssiChoice = nullptr;
    QComboBox* securityChoice = nullptr;
    QPushButton* filterClearButton = nullptr;
    QPushButton* clearListButton = nullptr;
    QPushButton* monitorButton = nullptr;
    QLabel* streamsLabel = nullptr;
    QComboBox* streamsChoice = nullptr;
    QPushButton* reportButton = nullptr;
    QPushButton* surveyButton = nullptr;
    QPushButton* channelViewButton = nullptr;
    QPushButton* rescanButton = nullptr;
    QPushButton* selectAllButton = nullptr;
    QPushButton* deselectAllButton = nullptr;
    QPushButton* clearCacheButton = nullptr;
    QPushButton* liveViewButton = nullptr;
    QPushButton* adapterInfoButton = nullptr;
    QPushButton* deleteProfileButton = nullptr;
    QLabel* adapterLabel = nullptr;
    QComboBox* adapterChoice = nullptr;
    std::array<Surface*, 3> listPanels{};
    std::array<QScrollBar*, 3> rowScrollBars{};
    // Shown under a panel narrower than its columns.
    std::array<QScrollBar*, 3> sideScrollBars{};
    QMenu* columnMenu = nullptr;
    std::array<QAction*, kListColumns> columnMenuItems{};
    QAction* showAllColumnsItem = nullptr;
    QTimer* scanTimer = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The mouse wheel over a list scrolls it like its scroll bar.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // The controls' rows grown to their captions and their lists' items.
    void fitControlRows();
    void connectControls();
    void applyUpdate(TableUpdate update);
    void syncFilterControls();
    void fillAdapterList();
    // The chosen adapter's whole name as the list's tooltip; the popup wide enough for every name.
    void showWholeAdapterName();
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

    // list (surfaces)
    void applyFontSize();
    void showBandPanels();
    void layoutPanels();
    void updateScrollBars();
    void redrawList();
    ListPaintState paintState() const;
    // the clicked entry's table index, or -1
    int entryAt(int panel, int y) const;
    // the column whose title was clicked, or -1
    int titleAt(int panel, int x, int y) const;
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
    ScanDecoder decoder_;  // reads again only the elements that changed since the last scan
    ApTable table_;
    MonitorTargets targets_;
    ScanCsvLog csv_;
    ListMetrics metrics_ = listMetrics(9);
    ColumnVisibility columnVisibility_ = allColumnsShown();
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
    QSocketNotifier* resultsReady_ = nullptr;
    std::array<PanelMemory, 3> drawn_;  // what each list panel shows, to paint only what changes
};

}  // namespace nimbrela
