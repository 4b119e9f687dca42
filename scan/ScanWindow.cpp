/*
 * Runs the main scan window. It builds and wires the controls, loads the settings at start-up, and
 * opens the adapters at the first paint, or after a fallback timer. A timer and a results-ready
 * descriptor drive refreshScan, which decodes the scan, sorts it, fills the table, writes the CSV
 * log and feeds the monitor and channel-view windows through the hub. The flags loaded_,
 * adaptersPending_ and unloaded_ gate drawing, the single adapter opening and everything after
 * close. The expected order is the constructor, then startUp, then openAdapters, with shutDown
 * saving the close settings.
 */
#include "scan/ScanWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>

#include "analysis/ApEntryText.h"
#include "common/ApNames.h"
#include "analysis/BssListDecoder.h"
#include "analysis/Diagnosis.h"
#include "wlan/ConnectionQueries.h"
#include "base/UiText.h"
#include "common/WindowPlacement.h"
#include "scan/ScanLayout.h"
#include "scan/ScanSettings.h"
#include "scan/ScanTexts.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/QtText.h"
#include "ui/ShortenedLabel.h"
#include "ui/WindowBehaviour.h"

namespace nimbrela {

namespace {

// The adapters are asked at the window's first picture, or after this at the latest.
constexpr int kLatestAdapterStartMs = 1000;

}  // namespace

ScanWindow::ScanWindow(ScanWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      maintenance_(maintenanceHost_, services_.dialogs, services_.launcher),
      filters_(services_.store),
      table_(filters_.filters()),
      targets_(services_.store),
      csv_(services_.store, services_.logs, services_.logWrite) {
    // The controls must exist before connectControls takes their pointers. The settings are
    // applied later, in startUp.
    buildControls();
    connectControls();
}

ScanWindow::~ScanWindow() = default;

WallTime ScanWindow::now() const { return services_.clock.wallTime(); }

void ScanWindow::buildControls() {
    registerFontSubstitutions();
    setWindowTitle(toQString(kProgramCaption));
    // The widget is parented to the window, so Qt deletes it with the window.
    client_ = new QWidget(this);
    client_->setFont(windowFont(9));
    setCentralWidget(client_);
    controls_ = buildScanControls(*this, *client_);
    listView_ = std::make_unique<ApListView>(
        *client_, controls_.listPanels, controls_.rowScrollBars, controls_.sideScrollBars,
        ApListSources{table_, filters_.filters(), sort_, targets_, [this] {
                          // The list view asks for this at each use, so a new interval applies at
                          // once. For example, index 2 gives 3 × 1000 = 3000 ms.
                          return std::chrono::milliseconds(3 * intervalMs(controls_.intervalChoice->currentIndex()));
                      }});
    buildWindowMenu();
    buildLanguageMenu();
    // The window opens with the timer stopped. The cycle starts only from the start button.
    setStatus(std::string(kStatusStopped));
    // This runs after both menus are added, because it measures the menu bar's height.
    sizeToScreen();
    // A BSSID in the list shows the name the survey gave it. The table is read
    // at each tooltip: it is small, and the survey may have changed it.
    for (Surface* panel : controls_.listPanels) {
        panel->toolTipAt = [this, panel](int x, int y) {
            // Without an AP names file, no tooltip is shown.
            if (services_.apNamesFile.empty()) return std::string();
            for (const Canvas::DrawnText& t : panel->shownCanvas().drawnTexts()) {
                if (!t.box.contains(x, y)) continue;
                // The full text is parsed when there is one, else the drawn text. Boxes that do
                // not parse as a MAC address are skipped.
                const auto bssid = MacAddress::parse(t.whole.empty() ? t.text : t.whole);
                // The first box under the point that parses decides, even if the file gives that
                // BSSID no name.
                if (bssid) return readApNamesFile(services_.apNamesFile).nameOf(*bssid);
            }
            return std::string();
        };
    }
}

void ScanWindow::buildWindowMenu() {
    QMenu* windowMenu = menuBar()->addMenu(toQString(uiText("scan", "ウィンドウ(&W)")));
    windowMenu->setFont(windowFont(9));
    QAction* clients = windowMenu->addAction(toQString(uiText("scan", "クライアント(&L)")));
    // The clients window belongs to the hub; this item only asks it to show.
    connect(clients, &QAction::triggered, this, [this] { services_.hub.clientsWindow().showClients(); });
}

void ScanWindow::buildLanguageMenu() {
    // Named in both languages, so that either reader finds it. The choice is
    // stored and every window takes it at the next start.
    QMenu* languageMenu = menuBar()->addMenu(QStringLiteral("言語 / Language"));
    languageMenu->setFont(windowFont(9));
    // The group makes the two checkable items exclusive. Its parent is the menu, so it is deleted
    // with it.
    auto* languages = new QActionGroup(languageMenu);
    const std::string chosen = services_.store.get(settings::kLanguage);
    for (const auto& [code, name] : {std::pair{"ja", "日本語"}, std::pair{"en", "English"}}) {
        QAction* item = languageMenu->addAction(toQString(name));
        item->setCheckable(true);
        item->setActionGroup(languages);
        // If the stored code is neither "ja" nor "en", neither item starts checked.
        item->setChecked(chosen == code);
        // The code is copied into a std::string, because the pair holds only pointers to the
        // literals.
        connect(item, &QAction::triggered, this, [this, code = std::string(code)] {
            // Picking the language already stored writes nothing and shows no message.
            if (services_.store.get(settings::kLanguage) == code) return;
            services_.store.set(settings::kLanguage, code);
            services_.dialogs.message(uiText("scan", "表示の言語は次に起動したときから変わります。"), "",
                                      MessageButtons::Ok, MessageIcon::Information);
        });
    }
}

void ScanWindow::sizeToScreen() {
    const int menuHeight = menuBar()->sizeHint().height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the work area falls back to the initial client width and a height
    // of 1000.
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, kScanInitialClientWidthPx, 1000);
    // The menu bar counts as part of the frame: the list area keeps its proportions.
    const ClientSize size = clientSizeInside({kScanInitialClientWidthPx, kScanInitialClientHeightPx},
                                             {kScanSmallestClientWidthPx, kScanSmallestClientHeightPx},
                                             {avail.x(), avail.y(), avail.width(), avail.height()},
                                             {FrameSize{}.width, FrameSize{}.height + menuHeight});
    // The computed size excludes the menu, so its height is added back for the window.
    resize(size.width, size.height + menuHeight);
    // The second argument is the distance from the window's top to the first list panel.
    markAsMainWindow(*this, menuHeight + controls_.listPanels[0]->y());
}

void ScanWindow::connectControls() {
    const ScanControls& c = controls_;
    connect(c.startButton, &QPushButton::clicked, this, [this] { onStartClicked(); });
    connect(c.scanTimer, &QTimer::timeout, this, [this] { onScanTimeout(); });
    connect(c.intervalChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A stopped timer takes its period at the next start instead.
        if (controls_.scanTimer->isActive()) controls_.scanTimer->setInterval(intervalMs(index));
        redrawList();  // rows grey after three intervals
    });
    connect(c.adapterChoice, &QComboBox::currentIndexChanged, this, [this](int) {
        showWholeAdapterName(controls_);
        // Each change of adapter switches the interface and requests a scan at once.
        selectAdapter();
    });
    // The time is passed so that the log can start with the current scan time.
    connect(c.csvLogBox, &QCheckBox::toggled, this, [this](bool on) { csv_.setEnabled(on, now()); });
    for (int i = 0; i < 3; ++i) {
        connect(c.rowScrollBars[i], &QScrollBar::valueChanged, this, [this](int) { redrawList(); });
        connect(c.sideScrollBars[i], &QScrollBar::valueChanged, this, [this](int) { redrawList(); });
        c.listPanels[i]->onMouseDown = [this, i](MouseButton b, int x, int y) { onListPressed(i, b, x, y); };
        c.listPanels[i]->onResize = [this] {
            // Before start-up finishes, resizes are ignored; startUp lays the list out itself.
            if (loaded_) {
                tableChanged();
            }
        };
    }
    connectFilterControls();
    connect(c.clearListButton, &QPushButton::clicked, this, [this] { onClearListClicked(); });
    connect(c.monitorButton, &QPushButton::clicked, this, [this] { onMonitorClicked(); });
    connect(c.reportButton, &QPushButton::clicked, this, [this] { onReportClicked(); });
    connect(c.rescanButton, &QPushButton::clicked, this, [this] { onRescanClicked(); });
    connect(c.selectAllButton, &QPushButton::clicked, this, [this] { onSelectAllClicked(); });
    connect(c.deselectAllButton, &QPushButton::clicked, this, [this] { onDeselectAllClicked(); });
    connect(c.clearCacheButton, &QPushButton::clicked, this, [this] { onClearCacheClicked(); });
    connect(c.liveViewButton, &QPushButton::clicked, this, [this] { services_.hub.liveWindow().showLiveView(); });
    connect(c.surveyButton, &QPushButton::clicked, this, [this] { services_.hub.surveyWindow().showSurvey(); });
    connect(c.channelViewButton, &QPushButton::clicked, this, [this] { onChannelViewClicked(); });
    connect(c.adapterInfoButton, &QPushButton::clicked, this, [this] { services_.hub.adapterWindow().showAdapter(); });
    connect(c.deleteProfileButton, &QPushButton::clicked, this, [this] { onDeleteProfileClicked(); });
    connect(c.fontSizeButtons[0], &QPushButton::clicked, this, [this] { onFontClicked(0); });
    connect(c.fontSizeButtons[1], &QPushButton::clicked, this, [this] { onFontClicked(1); });
    for (int column = 0; column < kListColumns; ++column)
        connect(c.columnMenuItems[column], &QAction::triggered, this, [this, column] { onColumnToggled(column); });
    connect(c.showAllColumnsItem, &QAction::triggered, this, [this] { onShowAllColumns(); });
}

void ScanWindow::connectFilterControls() {
    const ScanControls& c = controls_;
    for (int i = 0; i < 3; ++i) {
        connect(c.bandBoxes[i], &QCheckBox::toggled, this, [this, i](bool on) {
            const TableUpdate u = filters_.setBandShown(i, on);
            // A band box also changes the all-bands state, so the controls are redrawn from the
            // filters before the table is updated.
            syncFilterControls();
            applyUpdate(u);
        });
        connect(c.subBandBoxes[i], &QCheckBox::toggled, this,
                [this, i](bool on) { applyUpdate(filters_.setSubBandShown(i, on)); });
    }
    connect(c.allBandsBox, &QCheckBox::toggled, this, [this](bool on) {
        const TableUpdate u = filters_.setAllBands(on);
        syncFilterControls();
        applyUpdate(u);
    });
    connect(c.groupingBox, &QCheckBox::toggled, this, [this](bool on) { applyUpdate(filters_.setGrouping(on)); });
    connect(c.groupToleranceChoice, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyUpdate(filters_.setGroupTolerance(index + 1)); });
    connect(c.filterTargetChoice, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyUpdate(filters_.setFilterTarget(index)); });
    connect(c.filterTextField, &QLineEdit::textChanged, this,
            [this](const QString& text) { applyUpdate(filters_.setFilterText(text.toStdString())); });
    connect(c.streamsChoice, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyUpdate(filters_.setEstimatedNssIndex(index)); });
    connect(c.minRssiChoice, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyUpdate(filters_.setMinRssiItem(index)); });
    connect(c.securityChoice, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyUpdate(filters_.setSecurityItem(index)); });
    // Clearing the field emits textChanged, so the empty text reaches the filter through the
    // handler above.
    connect(c.filterClearButton, &QPushButton::clicked, this, [this] { controls_.filterTextField->clear(); });
    connect(c.groupDevicesBox, &QCheckBox::toggled, this,
            [this](bool on) { applyUpdate(filters_.setGroupDevices(on)); });
}

// ---------------------------------------------------------------- start-up

void ScanWindow::startUp(AdapterStart adapterStart) {
    // 1. the vendor table: the services hold the program's
    // 2. band texts and colours, the column table: constants of the list
    // 3. font size
    const ScanWindowSettings settings = loadScanWindowSettings(services_.store);
    // The font size is set first, so later layout steps measure with it.
    listView_->setFontSize(settings.fontSize);
    // 4., 7., 8., 10. tolerance, streams, filters and band boxes (written back corrected)
    fillGroupToleranceItems(controls_);
    filters_.applyStartup(settings);
    // 6. the other choices (5., the adapters, comes last)
    fillChoiceItems(controls_);
    fitControlRows(*client_, controls_);
    syncFilterControls();
    // 9. interval and CSV logging; the box shows the setting, its log starts with the adapters
    {
        // The blockers keep the interval choice from redrawing and the box from starting a log
        // here. openAdapters enables the log.
        const QSignalBlocker b(controls_.intervalChoice), c(controls_.csvLogBox);
        controls_.intervalChoice->setCurrentIndex(settings.intervalIndex);
        controls_.csvLogBox->setChecked(settings.csvLog);
    }
    // 11. columns and sort
    listView_->setColumns(settings.columnVisibility);
    sort_ = ListSortChoice{settings.sortColumn, settings.sortDescending};
    // The menu checks mirror the loaded visibility; they are not derived from the view.
    for (int c = 0; c < kListColumns; ++c) controls_.columnMenuItems[c]->setChecked(settings.columnVisibility[c]);
    // 12. empty panels, timer off
    table_.clear();
    listenForResults();
    // From here on, redrawList and applyUpdate act.
    loaded_ = true;
    listView_->showBandPanels();
    rearrangeList();
    // This flag lets openAdapters run once, whichever of Now, the first paint or the timer comes
    // first.
    adaptersPending_ = true;
    if (adapterStart == AdapterStart::Now) {
        openAdapters();
        return;
    }
    // A window that is never drawn (started minimised, on a hidden desktop)
    // still gets its adapters.
    QTimer::singleShot(kLatestAdapterStartMs, this, [this] { openAdapters(); });
}

void ScanWindow::openAdapters() {
    // After shutDown, or once the adapters are open, later triggers do nothing.
    if (unloaded_ || !adaptersPending_) return;
    adaptersPending_ = false;
    // 5. the adapter list; selecting an adapter requests a scan and refreshes.
    // That refresh is not drawn and the list opens empty.
    loaded_ = false;
    fillAdapterList();
    fitControlRows(*client_, controls_);  // the adapter list grows to its names
    loaded_ = true;
    // This empties what that refresh put into the table.
    table_.clear();
    // Checking the box starts a new log file.
    if (controls_.csvLogBox->isChecked()) csv_.setEnabled(true, now());
    targets_.loadMonitorList();
    // This is the first draw of the list, after the adapters are known.
    tableChanged();
    // The start-up callback is optional and runs only after the adapters are open.
    if (onStartedUp) onStartedUp();
}

void ScanWindow::syncFilterControls() { showFilters(controls_, filters_.filters(), filters_.allChecked()); }

void ScanWindow::applyUpdate(TableUpdate update) {
    // Before start-up finishes, every update is dropped; startUp syncs and draws on its own.
    if (!loaded_) return;
    switch (update) {
    case TableUpdate::None: return;
    case TableUpdate::Redraw: redrawList(); return;
    case TableUpdate::Rebuild:
        table_.countBands();
        // The scan's line counts again what the filters hide now.
        if (scanStatusAt_) showScanStatus(*scanStatusAt_);
        tableChanged();
        return;
    case TableUpdate::Panels:
        // The set of band panels changed, so the list is laid out again, not just redrawn.
        listView_->showBandPanels();
        rearrangeList();
        return;
    }
}

void ScanWindow::fillAdapterList() {
    std::vector<std::string> texts, guids;
    // texts and guids run in parallel, so item i of the choice selects guids[i].
    services_.client.listInterfaces(texts, guids);
    // Without the blocker, each added item would fire currentIndexChanged and select an adapter.
    // Instead, selectAdapter runs once, below.
    const QSignalBlocker b(controls_.adapterChoice);
    controls_.adapterChoice->clear();
    adapterGuids_.clear();
    if (!texts.empty()) {
        const std::string description = services_.client.pickBestInterface();
        for (const std::string& t : texts) controls_.adapterChoice->addItem(toQString(services_.adapterNote + t));
        adapterGuids_ = guids;
        // The match uses the raw texts, without the adapterNote prefix the items show.
        controls_.adapterChoice->setCurrentIndex(preferredAdapterItem(texts, description));
        selectAdapter();
    } else {
        // The placeholder item has no GUID, so adapterGuids_ stays empty and selectAdapter returns
        // early.
        controls_.adapterChoice->addItem(toQString(uiText("scan", kNoAdapterItem.data())));
        controls_.adapterChoice->setCurrentIndex(0);
    }
    showWholeAdapterName(controls_);
}

void ScanWindow::selectAdapter() {
    const int i = controls_.adapterChoice->currentIndex();
    // This covers no selection (-1), the placeholder case and an index past the GUID list.
    if (i < 0 || adapterGuids_.empty()) return;
    if (i >= static_cast<int>(adapterGuids_.size())) return;
    services_.client.selectInterface(adapterGuids_[static_cast<size_t>(i)]);
    channelBusy_.clear();  // another adapter's counters
    // The scan is requested, then read at once; the read gets whatever the interface holds at that
    // moment.
    services_.client.requestScan();
    refreshScan();
    // The switch message replaces the scan line set by the refresh.
    setStatus(statusAdapterSwitched(controls_.adapterChoice->currentText().toStdString()));
}

void ScanWindow::setStatus(const std::string& text) {
    // Any line set here stops a later Rebuild from rewriting it as a scan line.
    scanStatusAt_.reset();
    status_ = text;
    showStatus();
}

void ScanWindow::showStatus() {
    // A line longer than its place is shortened in the middle, so the time at
    // its end stays; the whole line is in its tooltip.
    showShortened(*controls_.statusLabel, toQString(status_), Qt::ElideMiddle);
}

void ScanWindow::showScanStatus(WallTime t) {
    const auto& c = table_.bandCount();
    // Band counts c[0..2] are 2.4, 5 and 6 GHz in that order, matching statusScanOk's parameters.
    setStatus(statusScanOk(static_cast<int>(table_.apList().size()), c[0], c[1], c[2], t, table_.hiddenByFilters()));
    // This is set after setStatus, which clears it; swapping the two lines would leave it unset.
    scanStatusAt_ = t;
}

std::string ScanWindow::statusText() const { return status_; }

// ---------------------------------------------------------------- scan cycle

void ScanWindow::onStartClicked() {
    if (controls_.scanTimer->isActive()) {
        // The second click stops the timer and restores the start caption and the stopped line.
        controls_.scanTimer->stop();
        controls_.startButton->setText(toQString(uiText("scan", "開始")));
        setStatus(std::string(uiText("scan", kStatusStopped.data())));
        return;
    }
    controls_.scanTimer->setInterval(intervalMs(controls_.intervalChoice->currentIndex()));
    // A first read comes right away, without waiting one period for the first timeout.
    services_.client.requestScan();
    refreshScan();
    controls_.scanTimer->start();
    controls_.startButton->setText(toQString(uiText("scan", "停止")));
}

void ScanWindow::onScanTimeout() {
    // Each tick reads the results of the previous request, then asks for the next one.
    refreshScan();
    services_.client.requestScan();
}

void ScanWindow::listenForResults() {
    const int fd = services_.client.service().resultsReadyFd();
    // A negative descriptor means no notifier, and the timer alone drives reads. The pointer check
    // prevents a second notifier on a later call.
    if (fd < 0 || resultsReady_) return;
    resultsReady_ = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, this);
    connect(resultsReady_, &QSocketNotifier::activated, this, [this] { onResultsReady(); });
}

void ScanWindow::onResultsReady() {
    // Taken in any case, so that the descriptor calms down while the cycle is stopped.
    if (services_.client.service().takeResultsReady() && controls_.scanTimer->isActive()) refreshScan();
}

void ScanWindow::refreshScan() {
    std::vector<ApEntry> list = decoder_.decode(services_.client.readScan(), services_.vendors);
    // The adapter's survey counters after the scan; a source without them gives none.
    channelBusy_.add(queryChannelSurvey(services_.client).value_or(std::vector<ChannelSurvey>{}));
    const WallTime t = now();
    // An empty decode counts as a failure: the table is emptied and the failure line shown.
    if (!list.empty()) {
        sortByRssi(list);
        // The log keeps its rows strongest first, whatever order the list shows.
        const std::vector<ApEntry> logged = controls_.csvLogBox->isChecked() ? list : std::vector<ApEntry>();
        replaceTable(std::move(list));
        showScanStatus(t);
        if (controls_.csvLogBox->isChecked()) writeCsvLog(logged, t);
    } else {
        table_.clear();
        setStatus(statusScanFailed(t));
    }
    // Both paths redraw the list and update the monitor.
    tableChanged();
    updateMonitor();
}

void ScanWindow::replaceTable(std::vector<ApEntry> strongestFirst) {
    const ScanFilters& f = filters_.filters();
    // Item index 0 of the streams choice means one stream, so the index plus one is passed. For
    // example, "2SS" at index 1 gives 2.
    const std::vector<int64_t> computed = computedKeys(sort_.column, strongestFirst, f, f.estimatedNssIndex + 1);
    order_.arrange(strongestFirst, sort_, computed);
    table_.replace(std::move(strongestFirst));
}

void ScanWindow::onColumnTitleClicked(int column) {
    if (column < 0 || column >= kListColumns) return;
    sort_ = clickedColumn(sort_, column);
    // The sort is stored at each click, not at close.
    services_.store.set(settings::kSortColumn, sort_.column);
    services_.store.set(settings::kSortDescending, sort_.descending);
    // Ties of the new order keep RSSI order.
    std::vector<ApEntry> list = table_.apList();
    sortByRssi(list);
    replaceTable(std::move(list));
    tableChanged();
}

void ScanWindow::writeCsvLog(const std::vector<ApEntry>& entries, WallTime t) {
    const LogWriteWatch::Change change = csv_.writeCsvLog(entries, t);
    // While the log cannot be written the status line says why, in place of
    // the scan's line; the first scan that writes again says so once.
    if (csv_.writeWatch().failing()) setStatus(statusNotice(csv_.writeWatch().failedText(), t));
    else if (change == LogWriteWatch::Change::Resumed) setStatus(statusNotice(csv_.writeWatch().resumedText(), t));
}

void ScanWindow::onClearListClicked() {
    // Clearing also drops scanStatusAt_ through setStatus, so filter changes no longer rewrite the
    // line.
    table_.clear();
    setStatus(statusListCleared(now()));
    tableChanged();
}

// ---------------------------------------------------------------- maintenance

void ScanWindow::onRescanClicked() { maintenance_.requestRescan(); }

void ScanWindow::onClearCacheClicked() { maintenance_.clearCache(); }

void ScanWindow::onDeleteProfileClicked() { maintenance_.deleteProfiles(); }

// The helper gets back whatever requestScan reports.
bool ScanWindow::MaintenanceBridge::requestScan() { return window_.services_.client.requestScan(); }

void ScanWindow::MaintenanceBridge::emptyList() { window_.table_.clear(); }

void ScanWindow::MaintenanceBridge::refreshView() { window_.tableChanged(); }

void ScanWindow::MaintenanceBridge::setStatus(const std::string& text) { window_.setStatus(text); }

// The helper's clock text uses the same clock as the window's status lines.
std::string ScanWindow::MaintenanceBridge::clockNow() { return clockText(window_.now()); }

// ---------------------------------------------------------------- monitor targets

void ScanWindow::updateMonitor() {
    // The monitor's chart is drawn from its targets alone, so only they are handed over.
    if (!targets_.bssids().empty()) {
        // Busy counters go first, so the refreshed chart uses the counters of this scan.
        services_.hub.monitorWindow().setChannelBusy(channelBusy_.channels());
        services_.hub.monitorWindow().refreshTargets(monitorSamples(targets_.bssids(), table_.apList()));
    }
}

void ScanWindow::syncMonitorWindow() {
    // With no targets, the monitor is emptied and hidden rather than shown blank.
    if (targets_.bssids().empty()) {
        services_.hub.monitorWindow().clearTargetsAndHide();
        return;
    }
    // The window is shown before it is filled, and then updated with the current scan.
    services_.hub.monitorWindow().showMonitor();
    updateMonitor();
}

void ScanWindow::removeTarget(const std::string& bssid) {
    // If removeMonitor reports no change, nothing is redrawn.
    if (!targets_.removeMonitor(bssid)) return;
    redrawList();
    syncMonitorWindow();
    updateMonitor();
}

void ScanWindow::addTarget(const std::string& bssid) {
    // The list is saved only when addMonitor reports a change.
    if (!targets_.addMonitor(bssid)) return;
    targets_.saveMonitorList();
    redrawList();
    syncMonitorWindow();
}

void ScanWindow::onChannelViewClicked() {
    // The flag stays set, so from now on every redrawList also feeds the channel view.
    channelViewFed_ = true;
    feedChannelView();
    services_.hub.channelViewWindow().showChannelView();
}

void ScanWindow::feedChannelView() {
    // Until the channel view has been opened once, redraws skip it.
    if (!channelViewFed_) return;
    services_.hub.channelViewWindow().setChannelBusy(channelBusy_.channels());
    // The view receives the full AP list together with the visible entries of the table.
    services_.hub.channelViewWindow().setShownAps(bandAps(table_.apList(), table_.visibleEntries()));
}

void ScanWindow::clearTargets() {
    targets_.clearAllMonitor();
    redrawList();
    syncMonitorWindow();
}

void ScanWindow::onSelectAllClicked() {
    // The status reports both the number just added and the new total of targets.
    const int added = targets_.selectAll(table_);
    redrawList();
    syncMonitorWindow();
    setStatus(selectAllStatus(added, targets_.bssids().size()));
}

void ScanWindow::onDeselectAllClicked() {
    // The two outcomes get different status texts, depending on whether there was anything to
    // clear.
    if (!targets_.bssids().empty()) {
        clearTargets();
        setStatus(std::string(uiText("scan", kDeselectAllDone.data())));
    } else {
        setStatus(std::string(uiText("scan", kDeselectAllNone.data())));
    }
}

void ScanWindow::onMonitorClicked() {
    services_.hub.monitorWindow().showMonitor();
    updateMonitor();
}

void ScanWindow::onReportClicked() {
    // No window is created before there is something to report (none after a clear).
    if (table_.apList().empty()) {
        services_.dialogs.message(std::string(uiText("scan", kReportNeedsScanMessage.data())), "", MessageButtons::Ok,
                                  MessageIcon::Information);
        return;
    }
    services_.hub.reportWindow().showReport(table_.apList());
}

// ---------------------------------------------------------------- list

bool ScanWindow::combinedMode() const { return listView_->combinedMode(); }

int ScanWindow::panelBand(int panel) const { return listView_->panelBand(panel); }

void ScanWindow::tableChanged() {
    // The scroll bars are updated before drawing, because drawing reads their positions.
    listView_->updateScrollBars();
    redrawList();
}

void ScanWindow::rearrangeList() {
    // Layout comes first, then the scroll bars and the draw follow through tableChanged.
    listView_->layOut();
    tableChanged();
}

void ScanWindow::redrawList() {
    // Every draw path passes this gate, so nothing is drawn during start-up or while the adapters
    // load.
    if (!loaded_) return;
    feedChannelView();
    listView_->draw();
}

void ScanWindow::onFontClicked(int index) {
    // Index 0 makes the font smaller and index 1 larger. The stored value is read back from the
    // view, so it is what the view accepted.
    listView_->setFontSize(fontSize() + (index == 0 ? -1 : 1));
    rearrangeList();
    writeFontSize(services_.store, fontSize());
}

void ScanWindow::onColumnToggled(int index) {
    if (index < 0 || index >= kListColumns) return;
    // The new state is the inverse of what the view shows now.
    const bool shown = !columnVisibility()[index];
    listView_->setColumnShown(index, shown);
    controls_.columnMenuItems[index]->setChecked(shown);
    rearrangeList();
    writeColumnSetting(services_.store, index, shown);
}

void ScanWindow::onShowAllColumns() {
    listView_->setColumns(allColumnsShown());
    for (QAction* a : controls_.columnMenuItems) a->setChecked(true);
    rearrangeList();
    // Each column is written separately, so the store ends with every column shown.
    for (int c = 0; c < kListColumns; ++c) writeColumnSetting(services_.store, c, true);
}

void ScanWindow::onListPressed(int panel, MouseButton button, int x, int y) {
    if (button == MouseButton::Left) {
        // A left click on a title only sorts. Other clicks, and left clicks off the titles, go on
        // to the rows.
        if (const int column = listView_->titleAt(panel, x, y); column >= 0) {
            onColumnTitleClicked(column);
            return;
        }
    }
    const int i = listView_->entryAt(panel, y);
    // Clicks below the last row, or on no entry, are ignored.
    if (!table_.holds(i)) return;
    const ApEntry& e = table_.entry(i);
    if (button == MouseButton::Left) {
        // A left click toggles the row's BSSID as a monitor target and saves the list at once.
        targets_.toggleMonitor(e.bssid.text());
        targets_.saveMonitorList();
        redrawList();
        syncMonitorWindow();
    } else if (button == MouseButton::Right) {
        // With grouping on, a right click opens the group window, only when the row has members.
        // Otherwise it opens the element details.
        if (filters_.filters().group) {
            const std::vector<GroupMember> members = table_.groupMembers(i);
            if (!members.empty()) services_.hub.groupWindow().showGroup(e.bssid.text(), members);
        } else {
            services_.hub.ieDetailWindow().showIeDetail(std::string(ssidText(e)), e.bssid.text(), e.channel, e.band, e.phy, e.ieCap,
                                                        e.rsnSuites, e.elementCheck);
        }
    }
}

// ---------------------------------------------------------------- window

void ScanWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Resizes before start-up and while minimised are skipped; restoring sends another resize.
    if (!loaded_ || isMinimized()) return;
    rearrangeList();
}

void ScanWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // Only the first paint schedules the callback and opening the adapters.
    if (drawnOnce_) return;
    drawnOnce_ = true;
    // The window paints before its controls; the whole picture is on the
    // screen once this paint has finished, when the zero timer runs.
    QTimer::singleShot(0, this, [this] {
        if (onFirstDrawn) onFirstDrawn();
        // If the fallback timer already opened the adapters, adaptersPending_ makes this call do
        // nothing.
        openAdapters();
    });
}

void ScanWindow::closeEvent(QCloseEvent* event) {
    // The close settings are saved before the event is accepted.
    shutDown();
    event->accept();
}

void ScanWindow::shutDown() {
    // A second call, for example a close after an explicit shutDown, does nothing.
    if (unloaded_) return;
    unloaded_ = true;
    controls_.scanTimer->stop();
    // Disabling the notifier stops refreshes from results that arrive after close.
    if (resultsReady_) resultsReady_->setEnabled(false);
    ScanWindowCloseState st;
    st.intervalIndex = controls_.intervalChoice->currentIndex();
    st.csvLog = controls_.csvLogBox->isChecked();
    // The band state is read from the checkboxes, not from the filters.
    for (int i = 0; i < 3; ++i) st.show[i] = controls_.bandBoxes[i]->isChecked();
    st.columnVisibility = columnVisibility();
    st.fontSize = fontSize();
    saveOnClose(services_.store, st);
    // The other windows are closed through the hub before the optional quit.
    services_.hub.closeAll();
    if (quitOnClose_) QCoreApplication::quit();
}

}  // namespace nimbrela
