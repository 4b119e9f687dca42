#include "scan/ScanWindow.h"

#include "ui/QtText.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QCoreApplication>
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
#include <QWheelEvent>
#include <algorithm>
#include <span>

#include "analysis/BssListDecoder.h"
#include "analysis/Diagnosis.h"
#include "scan/ScanSettings.h"
#include "scan/ScanTexts.h"
#include "ui/CaptionRows.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/ShortenedLabel.h"
#include "ui/WholeChoice.h"
#include "ui/WindowBehaviour.h"
#include "common/WindowPlacement.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {


constexpr int kPanelTopTwips = 1185;
constexpr int kScrollBarTwips = 255;
// The client area when the window first opens: wide enough for all 24
// columns where the screen allows, and about thirty rows.
constexpr int kInitialClientWidthPx = 1800;
constexpr int kInitialClientHeightPx = 880;
constexpr int kSmallestClientWidthPx = 1024;
constexpr int kSmallestClientHeightPx = 560;
// The adapters are asked at the window's first picture, or after this at the latest.
constexpr int kLatestAdapterStartMs = 1000;

template <typename W>
W* place(QWidget* parent, W* w, TwipsRect r) {
    w->setParent(parent);
    placeTwips(w, r);
    return w;
}

}  // namespace

ScanWindow::ScanWindow(ScanWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      s_(std::move(services)),
      maintenance_(maintenanceHost_, s_.dialogs, s_.launcher),
      filters_(s_.store),
      table_(filters_.filters()),
      targets_(s_.store),
      csv_(s_.store, s_.logs, s_.logWrite) {
    buildControls();
    connectControls();
}

ScanWindow::~ScanWindow() = default;

WallTime ScanWindow::now() const { return s_.clock.wallTime(); }

void ScanWindow::buildControls() {
    registerFontSubstitutions();
    setWindowTitle(toQString(kProgramCaption));
    client_ = new QWidget(this);
    client_->setFont(windowFont(9));
    setCentralWidget(client_);
    QWidget* p = client_;

    lblInterval = place(p, new QLabel(toQString(uiText("scan", "更新間隔:"))), {90, 135, 855, 195});
    cboInterval = place(p, new QComboBox, {1020, 75, 1095, 300});
    cmdStart = place(p, new QPushButton(toQString(uiText("scan", "開始"))), {2220, 60, 1215, 345});
    chkCsv = place(p, new QCheckBox(toQString(uiText("scan", "CSVログ保存"))), {3600, 105, 1455, 255});
    chkBand[0] = place(p, new QCheckBox(toQString("2.4GHz")), {5820, 105, 915, 255});
    chkBand[1] = place(p, new QCheckBox(toQString("5GHz")), {6780, 105, 795, 255});
    chkSub[0] = place(p, new QCheckBox(toQString("W52")), {7620, 105, 615, 225});
    chkSub[1] = place(p, new QCheckBox(toQString("W53")), {8250, 105, 615, 225});
    chkSub[2] = place(p, new QCheckBox(toQString("W56")), {8880, 105, 615, 225});
    chkBand[2] = place(p, new QCheckBox(toQString("6GHz")), {9540, 105, 795, 255});
    chkAll = place(p, new QCheckBox(toQString("ALL")), {10380, 105, 735, 255});
    lblStatus = place(p, new QLabel(toQString(uiText("scan", kStatusStopped.data()))), {11220, 135, 3040, 195});
    cmdFont[0] = place(p, new QPushButton(toQString("A-")), {14400, 60, 375, 345});
    cmdFont[1] = place(p, new QPushButton(toQString("A+")), {14790, 60, 375, 345});

    chkGroup = place(p, new QCheckBox(toQString(uiText("scan", "まとめ表示"))), {720, 495, 1335, 225});
    cboGroupTol = place(p, new QComboBox, {2130, 450, 735, 315});
    cboGroupTol->setToolTip(toQString(uiText("scan", "まとめ判定: BSSID末尾1バイトの許容差(1-32)")));
    lblFilter = place(p, new QLabel(toQString(uiText("scan", "フィルタ:"))), {2940, 495, 675, 225});
    cboFilter = place(p, new QComboBox, {3630, 465, 1035, 300});
    txtFilter = place(p, new QLineEdit, {4740, 465, 1155, 315});
    cboMinRssi = place(p, new QComboBox, {5940, 465, 1035, 300});
    cboMinRssi->setToolTip(toQString(uiText("scan", "この値より弱いAPを隠す(dBm)")));
    cboSecurity = place(p, new QComboBox, {7020, 465, 1080, 300});
    cboSecurity->setToolTip(toQString(uiText("scan", "この暗号方式を使えるAPだけを表示")));
    cmdFilterClear = place(p, new QPushButton(toQString(uiText("scan", "クリア"))), {8145, 465, 735, 315});
    cmdClearList = place(p, new QPushButton(toQString(uiText("scan", "一覧クリア"))), {9105, 465, 1035, 315});
    cmdMonitor = place(p, new QPushButton(toQString(uiText("scan", "モニタ窓"))), {10185, 465, 975, 315});
    lblNss = place(p, new QLabel(toQString(uiText("scan", "推定SS:"))), {11265, 495, 615, 225});
    cboNss = place(p, new QComboBox, {11895, 465, 855, 300});
    cmdDiag = place(p, new QPushButton(toQString(uiText("scan", "診断レポート"))), {12825, 465, 1215, 315});
    cmdSurvey = place(p, new QPushButton(toQString(uiText("scan", "サイト調査"))), {14100, 465, 1215, 315});
    cmdSurvey->setToolTip(toQString(uiText("scan", "図面の上で歩いて測定し、電波の地図とレポートを作る")));

    cmdRescan = place(p, new QPushButton(toQString(uiText("scan", "再スキャン"))), {720, 825, 975, 315});
    cmdRescan->setToolTip(toQString(uiText("scan", "スキャン結果キャッシュを強制更新")));
    cmdSelectAll = place(p, new QPushButton(toQString(uiText("scan", "全選択"))), {1755, 825, 1035, 315});
    cmdSelectAll->setToolTip(toQString(uiText("scan", "表示中のAPを全てモニタ対象に選択")));
    cmdDeselectAll = place(p, new QPushButton(toQString(uiText("scan", "全解除"))), {2850, 825, 975, 315});
    cmdDeselectAll->setToolTip(toQString(uiText("scan", "全モニタ対象を解除")));
    cmdClearCache = place(p, new QPushButton(toQString(uiText("scan", "ｷｬｯｼｭ消去"))), {3885, 825, 1095, 315});
    cmdClearCache->setToolTip(
        toQString(uiText("scan", "OSの無線スキャンキャッシュをクリア(再スキャン/Wi-Fi無線/NetworkManager)")));
    cmdRealtime = place(p, new QPushButton(toQString(uiText("scan", "ﾘｱﾙﾀｲﾑ"))), {5040, 825, 1035, 315});
    cmdRealtime->setToolTip(toQString(uiText("scan", "現在接続の受信/送信速度・信号品質・統計をリアルタイム表示")));
    cmdAdapter = place(p, new QPushButton(toQString(uiText("scan", "ｱﾀﾞﾌﾟﾀ情報"))), {6135, 825, 1095, 315});
    cmdAdapter->setToolTip(toQString(uiText("scan", "無線アダプタの詳細情報(状態/ch/無線/対応認証暗号)を表示")));
    cmdDelProfile = place(p, new QPushButton(toQString(uiText("scan", "ﾌﾟﾛﾌｧｲﾙ削除"))), {7290, 825, 915, 315});
    cmdDelProfile->setToolTip(toQString(uiText("scan", "保存済み無線プロファイルを削除(nmcli)")));
    lblAdapter = place(p, new QLabel(toQString(uiText("scan", "無線:"))), {8400, 870, 495, 255});
    cboAdapter = place(p, new QComboBox, {8940, 825, 3240, 315});
    showWholeAdapterName();
    chkGroupDevice = place(p, new QCheckBox(toQString(uiText("scan", "機器単位"))), {12240, 870, 1155, 225});
    chkGroupDevice->setToolTip(toQString(uiText("scan", "まとめ表示でWi-Fi 7機器のリンク(同じMLDアドレス)を1行にまとめる")));
    cmdChannelView = place(p, new QPushButton(toQString(uiText("scan", "チャネル図"))), {13455, 825, 1215, 315});
    cmdChannelView->setToolTip(toQString(uiText("scan", "表示中の全APをチャネル軸に描く")));

    fitControlRows();

    for (int i = 0; i < 3; ++i) {
        picCol[i] = place(p, new Surface, {60, kPanelTopTwips, 3000, 1000});
        picCol[i]->setFont(windowFont(9));
        vsbCol[i] = place(p, new QScrollBar(Qt::Vertical), {3060, kPanelTopTwips, kScrollBarTwips, 1000});
        vsbCol[i]->setMinimum(0);
        vsbCol[i]->setMaximum(0);
        vsbCol[i]->setSingleStep(1);
        hsbCol[i] = new QScrollBar(Qt::Horizontal, p);
        hsbCol[i]->hide();
    }

    mnuColTop = menuBar()->addMenu(toQString(uiText("scan", "表示列(&C)")));
    mnuColTop->setFont(windowFont(9));
    menuBar()->setFont(windowFont(9));
    for (const int c : kListOrder) {
        mnuCol[c] = mnuColTop->addAction(toQString(uiText("common", kApColumns[c].menuItem.data())));
        mnuCol[c]->setCheckable(true);
        mnuCol[c]->setChecked(true);
    }
    mnuColTop->addSeparator();
    mnuColAll = mnuColTop->addAction(toQString(uiText("scan", "すべて表示")));

    // Named in both languages, so that either reader finds it. The choice is
    // stored and every window takes it at the next start.
    QMenu* languageMenu = menuBar()->addMenu(QStringLiteral("言語 / Language"));
    languageMenu->setFont(windowFont(9));
    auto* languages = new QActionGroup(languageMenu);
    const std::string chosen = s_.store.get(settings::kLanguage);
    for (const auto& [code, name] : {std::pair{"ja", "日本語"}, std::pair{"en", "English"}}) {
        QAction* item = languageMenu->addAction(toQString(name));
        item->setCheckable(true);
        item->setActionGroup(languages);
        item->setChecked(chosen == code);
        connect(item, &QAction::triggered, this, [this, code = std::string(code)] {
            if (s_.store.get(settings::kLanguage) == code) return;
            s_.store.set(settings::kLanguage, code);
            s_.dialogs.message(uiText("scan", "表示の言語は次に起動したときから変わります。"), "", MessageButtons::Ok,
                               MessageIcon::Information);
        });
    }

    tmrScan = new QTimer(this);
    tmrScan->setSingleShot(false);

    // The status line is the longest text of its row: a slightly narrower
    // face keeps the time at its end whole.
    QFont statusFont = windowFont(9);
    statusFont.setStretch(86);
    lblStatus->setFont(statusFont);
    setStatus(std::string(kStatusStopped));

    const int menuHeight = menuBar()->sizeHint().height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, kInitialClientWidthPx, 1000);
    // The menu bar counts as part of the frame: the list area keeps its proportions.
    const ClientSize size = clientSizeInside(
        {kInitialClientWidthPx, kInitialClientHeightPx}, {kSmallestClientWidthPx, kSmallestClientHeightPx},
        {avail.x(), avail.y(), avail.width(), avail.height()}, {FrameSize{}.width, FrameSize{}.height + menuHeight});
    resize(size.width, size.height + menuHeight);
    markAsMainWindow(*this, menuHeight + picCol[0]->y());
}

void ScanWindow::fitControlRows() {
    // Captions stay whole in fonts wider than the design font and in longer
    // languages: a control grows to its caption (a list to its longest item)
    // and pushes the rest of its row. The adapter list grows with its names as
    // far as its row stays inside the smallest window; the status line takes
    // the gap up to "A-".
    const int room = kSmallestClientWidthPx - twipsToPixels(60) - cmdChannelView->geometry().right() - 1;
    cboAdapter->resize(std::max(cboAdapter->width(), std::min(captionWidth(*cboAdapter), cboAdapter->width() + room)),
                       cboAdapter->height());
    lblStatus->resize(40, lblStatus->height());
    fitRowsToCaptions(*client_, {lblStatus, cboAdapter});
    lblStatus->resize(cmdFont[0]->x() - 4 - lblStatus->x(), lblStatus->height());
}

void ScanWindow::connectControls() {
    connect(cmdStart, &QPushButton::clicked, this, [this] { onStartClicked(); });
    connect(tmrScan, &QTimer::timeout, this, [this] { onScanTimeout(); });
    connect(cboInterval, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (tmrScan->isActive()) tmrScan->setInterval(intervalMs(index));
        redrawList();  // rows grey after three intervals
    });
    connect(cboAdapter, &QComboBox::currentIndexChanged, this, [this](int) {
        showWholeAdapterName();
        selectAdapter();
    });
    connect(chkCsv, &QCheckBox::toggled, this, [this](bool on) { csv_.setEnabled(on, now()); });
    for (int i = 0; i < 3; ++i) {
        connect(chkBand[i], &QCheckBox::toggled, this, [this, i](bool on) {
            const TableUpdate u = filters_.setBandShown(i, on);
            syncFilterControls();
            applyUpdate(u);
        });
        connect(chkSub[i], &QCheckBox::toggled, this,
                [this, i](bool on) { applyUpdate(filters_.setSubBandShown(i, on)); });
        connect(vsbCol[i], &QScrollBar::valueChanged, this, [this](int) { redrawList(); });
        connect(hsbCol[i], &QScrollBar::valueChanged, this, [this](int) { redrawList(); });
        picCol[i]->onMouseDown = [this, i](MouseButton b, int x, int y) { onListPressed(i, b, x, y); };
        picCol[i]->installEventFilter(this);
        picCol[i]->onResize = [this] {
            if (loaded_) {
                updateScrollBars();
                redrawList();
            }
        };
    }
    connect(chkAll, &QCheckBox::toggled, this, [this](bool on) {
        const TableUpdate u = filters_.setAllBands(on);
        syncFilterControls();
        applyUpdate(u);
    });
    connect(chkGroup, &QCheckBox::toggled, this, [this](bool on) { applyUpdate(filters_.setGrouping(on)); });
    connect(cboGroupTol, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyUpdate(filters_.setGroupTolerance(index + 1)); });
    connect(cboFilter, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyUpdate(filters_.setFilterTarget(index)); });
    connect(txtFilter, &QLineEdit::textChanged, this,
            [this](const QString& text) { applyUpdate(filters_.setFilterText(text.toStdString())); });
    connect(cboNss, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyUpdate(filters_.setEstNssIndex(index)); });
    connect(cboMinRssi, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyUpdate(filters_.setMinRssiItem(index)); });
    connect(cboSecurity, &QComboBox::currentIndexChanged, this,
            [this](int index) { applyUpdate(filters_.setSecurityItem(index)); });
    connect(cmdFilterClear, &QPushButton::clicked, this, [this] { txtFilter->clear(); });
    connect(cmdClearList, &QPushButton::clicked, this, [this] { onClearListClicked(); });
    connect(cmdMonitor, &QPushButton::clicked, this, [this] { onMonitorClicked(); });
    connect(cmdDiag, &QPushButton::clicked, this, [this] { onReportClicked(); });
    connect(cmdRescan, &QPushButton::clicked, this, [this] { onRescanClicked(); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { onSelectAllClicked(); });
    connect(cmdDeselectAll, &QPushButton::clicked, this, [this] { onDeselectAllClicked(); });
    connect(cmdClearCache, &QPushButton::clicked, this, [this] { onClearCacheClicked(); });
    connect(cmdRealtime, &QPushButton::clicked, this, [this] { s_.hub.liveWindow().showLiveView(); });
    connect(cmdSurvey, &QPushButton::clicked, this, [this] { s_.hub.surveyWindow().showSurvey(); });
    connect(cmdChannelView, &QPushButton::clicked, this, [this] { onChannelViewClicked(); });
    connect(chkGroupDevice, &QCheckBox::toggled, this, [this](bool on) { applyUpdate(filters_.setGroupDevices(on)); });
    connect(cmdAdapter, &QPushButton::clicked, this, [this] { s_.hub.adapterWindow().showAdapter(); });
    connect(cmdDelProfile, &QPushButton::clicked, this, [this] { onDeleteProfileClicked(); });
    connect(cmdFont[0], &QPushButton::clicked, this, [this] { onFontClicked(0); });
    connect(cmdFont[1], &QPushButton::clicked, this, [this] { onFontClicked(1); });
    for (int c = 0; c < kListColumns; ++c)
        connect(mnuCol[c], &QAction::triggered, this, [this, c] { onColumnToggled(c); });
    connect(mnuColAll, &QAction::triggered, this, [this] { onShowAllColumns(); });
}

// ---------------------------------------------------------------- start-up

void ScanWindow::startUp(AdapterStart adapterStart) {
    // 1. the vendor table: the services hold the program's
    // 2. band texts and colours, the column table: constants of the list
    // 3. font size
    const ScanWindowSettings settings = loadScanWindowSettings(s_.store);
    metrics_ = listMetrics(settings.fontSize);
    applyFontSize();
    // 4., 7., 8., 10. tolerance, streams, filters and band boxes (written back corrected)
    {
        const QSignalBlocker b(cboGroupTol);
        for (int t = 1; t <= 32; ++t) cboGroupTol->addItem(toQString(groupTolItem(t)));
    }
    filters_.applyStartup(settings);
    // 6. the other choices (5., the adapters, comes last)
    {
        const QSignalBlocker b1(cboInterval), b2(cboFilter), b3(cboNss), b4(cboMinRssi), b5(cboSecurity);
        for (auto item : kIntervalItems) cboInterval->addItem(toQString(uiText("scan", item.data())));
        for (auto item : kFilterItems) cboFilter->addItem(toQString(item));
        for (auto item : kNssItems) cboNss->addItem(toQString(item));
        for (auto item : kMinRssiItems) cboMinRssi->addItem(toQString(uiText("scan", item.data())));
        for (auto item : kSecurityItems) cboSecurity->addItem(toQString(uiText("scan", item.data())));
    }
    fitControlRows();
    syncFilterControls();
    // 9. interval and CSV logging; the box shows the setting, its log starts with the adapters
    {
        const QSignalBlocker b(cboInterval), c(chkCsv);
        cboInterval->setCurrentIndex(settings.intervalIndex);
        chkCsv->setChecked(settings.csvLog);
    }
    // 11. columns and sort
    colVisible_ = settings.colVisible;
    sort_ = ListSortChoice{settings.sortColumn, settings.sortDescending};
    for (int c = 0; c < kListColumns; ++c) mnuCol[c]->setChecked(colVisible_[c]);
    // 12. empty panels, timer off
    table_.clear();
    listenForResults();
    loaded_ = true;
    showBandPanels();
    layoutPanels();
    updateScrollBars();
    redrawList();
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
    if (unloaded_ || !adaptersPending_) return;
    adaptersPending_ = false;
    // 5. the adapter list; selecting an adapter requests a scan and refreshes.
    // That refresh is not drawn and the list opens empty.
    loaded_ = false;
    fillAdapterList();
    fitControlRows();  // the adapter list grows to its names
    loaded_ = true;
    table_.clear();
    // Checking the box starts a new log file.
    if (chkCsv->isChecked()) csv_.setEnabled(true, now());
    targets_.loadMonitorList();
    updateScrollBars();
    redrawList();
    if (onStartedUp) onStartedUp();
}

void ScanWindow::syncFilterControls() {
    const ScanFilters& f = filters_.filters();
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QObject* o : std::initializer_list<QObject*>{chkBand[0], chkBand[1], chkBand[2], chkSub[0], chkSub[1],
                                                      chkSub[2], chkAll, chkGroup, cboGroupTol, chkGroupDevice,
                                                      cboFilter, txtFilter, cboNss, cboMinRssi, cboSecurity})
        blockers.push_back(std::make_unique<QSignalBlocker>(o));
    for (int i = 0; i < 3; ++i) {
        chkBand[i]->setChecked(f.show[i]);
        chkSub[i]->setChecked(f.sub[i]);
    }
    chkAll->setChecked(filters_.allChecked());
    chkGroup->setChecked(f.group);
    chkGroupDevice->setChecked(f.groupDevices);
    cboGroupTol->setCurrentIndex(f.groupTol - 1);
    cboFilter->setCurrentIndex(f.target);
    if (txtFilter->text().toStdString() != f.text) txtFilter->setText(toQString(f.text));
    cboNss->setCurrentIndex(f.estNssIndex);
    cboMinRssi->setCurrentIndex(f.minRssiItem);
    cboSecurity->setCurrentIndex(f.securityItem);
}

void ScanWindow::applyUpdate(TableUpdate update) {
    if (!loaded_) return;
    switch (update) {
    case TableUpdate::None: return;
    case TableUpdate::Redraw: redrawList(); return;
    case TableUpdate::Rebuild:
        table_.countBands();
        // The scan's line counts again what the filters hide now.
        if (scanStatusAt_) showScanStatus(*scanStatusAt_);
        updateScrollBars();
        redrawList();
        return;
    case TableUpdate::Panels:
        showBandPanels();
        layoutPanels();
        updateScrollBars();
        redrawList();
        return;
    }
}

void ScanWindow::fillAdapterList() {
    std::vector<std::string> texts, guids;
    s_.client.listInterfaces(texts, guids);
    const QSignalBlocker b(cboAdapter);
    cboAdapter->clear();
    adapterGuids_.clear();
    if (!texts.empty()) {
        const std::string description = s_.client.pickBestInterface();
        for (const std::string& t : texts) cboAdapter->addItem(toQString(s_.adapterNote + t));
        adapterGuids_ = guids;
        cboAdapter->setCurrentIndex(preferredAdapterItem(texts, description));
        selectAdapter();
    } else {
        cboAdapter->addItem(toQString(uiText("scan", kNoAdapterItem.data())));
        cboAdapter->setCurrentIndex(0);
    }
    showWholeAdapterName();
}

void ScanWindow::showWholeAdapterName() {
    showWholeChoice(*cboAdapter, toQString(uiText("scan", "使用する無線LANアダプタを選択")));
}

void ScanWindow::selectAdapter() {
    const int i = cboAdapter->currentIndex();
    if (i < 0 || adapterGuids_.empty()) return;
    if (i >= static_cast<int>(adapterGuids_.size())) return;
    s_.client.selectInterface(adapterGuids_[static_cast<size_t>(i)]);
    s_.client.requestScan();
    refreshScan();
    setStatus(statusAdapterSwitched(cboAdapter->currentText().toStdString()));
}

void ScanWindow::setStatus(const std::string& text) {
    scanStatusAt_.reset();
    status_ = text;
    showStatus();
}

void ScanWindow::showStatus() {
    // A line longer than its place is shortened in the middle, so the time at
    // its end stays; the whole line is in its tooltip.
    showShortened(*lblStatus, toQString(status_), Qt::ElideMiddle);
}

void ScanWindow::showScanStatus(WallTime t) {
    const auto& c = table_.bandCount();
    setStatus(statusScanOk(static_cast<int>(table_.apList().size()), c[0], c[1], c[2], t, table_.hiddenByFilters()));
    scanStatusAt_ = t;
}

std::string ScanWindow::statusText() const { return status_; }

// ---------------------------------------------------------------- scan cycle

void ScanWindow::onStartClicked() {
    if (tmrScan->isActive()) {
        tmrScan->stop();
        cmdStart->setText(toQString(uiText("scan", "開始")));
        setStatus(std::string(uiText("scan", kStatusStopped.data())));
        return;
    }
    tmrScan->setInterval(intervalMs(cboInterval->currentIndex()));
    s_.client.requestScan();
    refreshScan();
    tmrScan->start();
    cmdStart->setText(toQString(uiText("scan", "停止")));
}

void ScanWindow::onScanTimeout() {
    refreshScan();
    s_.client.requestScan();
}

void ScanWindow::listenForResults() {
    const int fd = s_.client.service().resultsReadyFd();
    if (fd < 0 || resultsReady_) return;
    resultsReady_ = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, this);
    connect(resultsReady_, &QSocketNotifier::activated, this, [this] { onResultsReady(); });
}

void ScanWindow::onResultsReady() {
    // Taken in any case, so that the descriptor calms down while the cycle is stopped.
    if (s_.client.service().takeResultsReady() && tmrScan->isActive()) refreshScan();
}

void ScanWindow::refreshScan() {
    std::vector<ApEntry> list = decoder_.decode(s_.client.readScan(), s_.vendors);
    const WallTime t = now();
    if (!list.empty()) {
        sortByRssi(list);
        // The log keeps its rows strongest first, whatever order the list shows.
        const std::vector<ApEntry> logged = chkCsv->isChecked() ? list : std::vector<ApEntry>();
        replaceTable(std::move(list));
        showScanStatus(t);
        if (chkCsv->isChecked()) writeCsvLog(logged, t);
    } else {
        table_.clear();
        setStatus(statusScanFailed(t));
    }
    updateScrollBars();
    redrawList();
    updateMonitor();
}

void ScanWindow::replaceTable(std::vector<ApEntry> strongestFirst) {
    const ScanFilters& f = filters_.filters();
    const std::vector<int64_t> computed = computedKeys(sort_.column, strongestFirst, f, f.estNssIndex + 1);
    order_.arrange(strongestFirst, sort_, computed);
    table_.replace(std::move(strongestFirst));
}

void ScanWindow::onColumnTitleClicked(int column) {
    if (column < 0 || column >= kListColumns) return;
    sort_ = clickedColumn(sort_, column);
    s_.store.set(settings::kSortColumn, sort_.column);
    s_.store.set(settings::kSortDescending, sort_.descending);
    // Ties of the new order keep RSSI order.
    std::vector<ApEntry> list = table_.apList();
    sortByRssi(list);
    replaceTable(std::move(list));
    updateScrollBars();
    redrawList();
}

void ScanWindow::writeCsvLog(const std::vector<ApEntry>& entries, WallTime t) {
    const LogWriteWatch::Change change = csv_.writeCsvLog(entries, t);
    // While the log cannot be written the status line says why, in place of
    // the scan's line; the first scan that writes again says so once.
    if (csv_.writeWatch().failing()) setStatus(statusNotice(csv_.writeWatch().failedText(), t));
    else if (change == LogWriteWatch::Change::Resumed) setStatus(statusNotice(csv_.writeWatch().resumedText(), t));
}

void ScanWindow::onClearListClicked() {
    table_.clear();
    setStatus(statusListCleared(now()));
    updateScrollBars();
    redrawList();
}

// ---------------------------------------------------------------- maintenance

void ScanWindow::onRescanClicked() { maintenance_.requestRescan(); }

void ScanWindow::onClearCacheClicked() { maintenance_.clearCache(); }

void ScanWindow::onDeleteProfileClicked() { maintenance_.deleteProfiles(); }

bool ScanWindow::MaintenanceBridge::requestScan() { return window_.s_.client.requestScan(); }

void ScanWindow::MaintenanceBridge::emptyList() { window_.table_.clear(); }

void ScanWindow::MaintenanceBridge::refreshView() {
    window_.updateScrollBars();
    window_.redrawList();
}

void ScanWindow::MaintenanceBridge::setStatus(const std::string& text) { window_.setStatus(text); }

std::string ScanWindow::MaintenanceBridge::clockNow() { return clockText(window_.now()); }

// ---------------------------------------------------------------- monitor targets

void ScanWindow::updateMonitor() {
    // The monitor's chart is drawn from its targets alone, so only they are handed over.
    if (!targets_.bssids().empty())
        s_.hub.monitorWindow().refreshTargets(monitorSamples(targets_.bssids(), table_.apList()));
}

void ScanWindow::syncMonitorWindow() {
    if (targets_.bssids().empty()) {
        s_.hub.monitorWindow().clearTargetsAndHide();
        return;
    }
    s_.hub.monitorWindow().showMonitor();
    updateMonitor();
}

void ScanWindow::removeTarget(const std::string& bssid) {
    if (!targets_.removeMonitor(bssid)) return;
    redrawList();
    syncMonitorWindow();
    updateMonitor();
}

void ScanWindow::addTarget(const std::string& bssid) {
    if (!targets_.addMonitor(bssid)) return;
    targets_.saveMonitorList();
    redrawList();
    syncMonitorWindow();
}

void ScanWindow::onChannelViewClicked() {
    channelViewFed_ = true;
    feedChannelView();
    s_.hub.channelViewWindow().showChannelView();
}

void ScanWindow::feedChannelView() {
    if (channelViewFed_) s_.hub.channelViewWindow().setShownAps(bandAps(table_.apList(), table_.visibleEntries()));
}

void ScanWindow::clearTargets() {
    targets_.clearAllMonitor();
    redrawList();
    syncMonitorWindow();
}

void ScanWindow::onSelectAllClicked() {
    const int added = targets_.selectAll(table_);
    redrawList();
    syncMonitorWindow();
    setStatus(selectAllStatus(added, targets_.bssids().size()));
}

void ScanWindow::onDeselectAllClicked() {
    if (!targets_.bssids().empty()) {
        clearTargets();
        setStatus(std::string(uiText("scan", kDeselectAllDone.data())));
    } else {
        setStatus(std::string(uiText("scan", kDeselectAllNone.data())));
    }
}

void ScanWindow::onMonitorClicked() {
    s_.hub.monitorWindow().showMonitor();
    updateMonitor();
}

void ScanWindow::onReportClicked() {
    // No window is created before there is something to report (none after a clear).
    if (table_.apList().empty()) {
        s_.dialogs.message(std::string(uiText("scan", kReportNeedsScanMessage.data())), "", MessageButtons::Ok,
                           MessageIcon::Information);
        return;
    }
    s_.hub.reportWindow().showReport(table_.apList());
}

// ---------------------------------------------------------------- list

bool ScanWindow::combinedMode() const { return nimbrela::combinedMode(filters_.filters()); }

int ScanWindow::panelBand(int panel) const {
    const ScanFilters& f = filters_.filters();
    if (combinedMode()) return -1;  // one list of all bands
    int a = 0;
    for (int b = 0; b < 3; ++b) {
        if (!f.show[b]) continue;
        if (a == panel) return b;
        ++a;
    }
    return -1;
}

void ScanWindow::applyFontSize() {
    const int points = clampFontSize(metrics_.fontSize);
    for (Surface* s : picCol) s->canvas().setFontSize(points);
    // Widths and heights are measured in the list's own font, so columns and
    // rows hold their texts at every size.
    Canvas& c = picCol[0]->canvas();
    c.setBold(false);
    c.setFontSize(points + 2);
    c.setBold(true);
    ListFontMeasure measure;
    measure.titleLineHeight = c.textHeight();
    c.setBold(false);
    c.setFontSize(points);
    measure.lineHeight = c.textHeight();
    measure.textWidth = [&c](std::string_view text) { return c.textWidth(text); };
    metrics_ = listMetrics(points, measure);
}

void ScanWindow::showBandPanels() {
    const bool combined = combinedMode();
    int checked = 0;
    for (bool on : filters_.filters().show) checked += on ? 1 : 0;
    for (int a = 0; a < 3; ++a) {
        const bool visible = combined ? a == 0 : a < checked;
        picCol[a]->setVisible(visible);
        vsbCol[a]->setVisible(visible);
    }
}

void ScanWindow::layoutPanels() {
    int checked = 0;
    for (bool on : filters_.filters().show) checked += on ? 1 : 0;
    const int clientW = pixelsToTwips(client_->width());
    const int clientH = pixelsToTwips(client_->height());
    const int top = pixelsToTwips(picCol[0]->y());
    const int sbW = pixelsToTwips(vsbCol[0]->width());
    const auto placements = nimbrela::layoutPanels(clientW, clientH, top, sbW, combinedMode(), checked);
    for (size_t a = 0; a < placements.size() && a < 3; ++a) {
        const PanelPlacement& pl = placements[a];
        placeTwips(picCol[a], {pl.left, pl.top, pl.width, pl.height});
        placeTwips(vsbCol[a], {pl.barLeft, pl.top, pl.barWidth, pl.height});
    }
    // A panel narrower than its columns gives up a scroll bar's height to scroll sideways.
    const int needed = columnsWidth(colVisible_, metrics_);
    for (size_t a = 0; a < 3; ++a) {
        const QRect g = picCol[a]->geometry();
        const bool wide = a < placements.size() && !picCol[a]->isHidden() && needed > g.width();
        picCol[a]->setScrollsSideways(wide);
        hsbCol[a]->setVisible(wide);
        if (!wide) {
            hsbCol[a]->setValue(0);
            continue;
        }
        const int barHeight = hsbCol[a]->sizeHint().height();
        picCol[a]->setGeometry(g.x(), g.y(), g.width(), g.height() - barHeight);
        hsbCol[a]->setGeometry(g.x(), g.y() + g.height() - barHeight, g.width(), barHeight);
        const QSignalBlocker b(hsbCol[a]);
        hsbCol[a]->setRange(0, needed - g.width());
        hsbCol[a]->setPageStep(g.width());
        hsbCol[a]->setSingleStep(std::max(8, metrics_.fontSize * 4));
    }
}

void ScanWindow::updateScrollBars() {
    auto set = [](QScrollBar* bar, int count, int rows) {
        const QSignalBlocker b(bar);
        const ScrollSetting s = scrollSetting(count, rows, bar->value());
        bar->setMaximum(s.max);
        bar->setValue(s.value);
        bar->setEnabled(s.enabled);
        bar->setPageStep(s.largeStep);
        bar->setSingleStep(1);
    };
    if (combinedMode()) {
        table_.buildAllRows();
        set(vsbCol[0], static_cast<int>(table_.allRows().size()),
            visibleRows(picCol[0]->height(), metrics_.headerHeight, metrics_.rowHeight));
        return;
    }
    for (int a = 0; a < 3; ++a) {
        const int b = panelBand(a);
        if (b < 0) continue;
        set(vsbCol[a], table_.bandCount()[b],
            visibleRows(picCol[a]->height(), metrics_.titleHeight + metrics_.headerHeight, metrics_.rowHeight));
    }
}

ListPaintState ScanWindow::paintState() const {
    ListPaintState st;
    st.metrics = metrics_;
    st.visible = colVisible_;
    st.grouping = filters_.filters().group;
    st.nss = filters_.filters().estNssIndex + 1;
    st.sort = sort_;
    st.staleAfter = std::chrono::milliseconds(3 * intervalMs(cboInterval->currentIndex()));
    st.isMonitored = [this](std::string_view bssid) { return targets_.isMonitored(bssid); };
    return st;
}

void ScanWindow::redrawList() {
    if (!loaded_) return;
    feedChannelView();
    ListPaintState st = paintState();
    // Only the rows a drawing painted go to the screen.
    const auto show = [this](int a, PaintedRows painted) {
        if (!painted.empty()) picCol[a]->update(0, painted.top, picCol[a]->width(), painted.bottom - painted.top);
    };
    if (combinedMode()) {
        st.scrollX = hsbCol[0]->value();
        show(0, drawAllPanel(picCol[0]->canvas(), table_, vsbCol[0]->value(), st, &drawn_[0]));
        return;
    }
    for (int a = 0; a < 3; ++a) {
        const int b = panelBand(a);
        if (b < 0) continue;
        st.scrollX = hsbCol[a]->value();
        show(a, drawBandPanel(picCol[a]->canvas(), table_, b, vsbCol[a]->value(), st, &drawn_[static_cast<size_t>(a)]));
    }
}

void ScanWindow::onFontClicked(int index) {
    metrics_.fontSize = clampFontSize(metrics_.fontSize + (index == 0 ? -1 : 1));
    applyFontSize();
    layoutPanels();
    updateScrollBars();
    redrawList();
    writeFontSize(s_.store, metrics_.fontSize);
}

void ScanWindow::onColumnToggled(int index) {
    if (index < 0 || index >= kListColumns) return;
    colVisible_[index] = !colVisible_[index];
    mnuCol[index]->setChecked(colVisible_[index]);
    layoutPanels();
    updateScrollBars();
    redrawList();
    writeColumnSetting(s_.store, index, colVisible_[index]);
}

void ScanWindow::onShowAllColumns() {
    colVisible_.fill(true);
    for (QAction* a : mnuCol) a->setChecked(true);
    layoutPanels();
    updateScrollBars();
    redrawList();
    for (int c = 0; c < kListColumns; ++c) writeColumnSetting(s_.store, c, true);
}

int ScanWindow::entryAt(int panel, int y) const {
    if (panel < 0 || panel > 2) return -1;
    if (combinedMode()) {
        if (panel != 0) return -1;
        const auto& rows = table_.allRows();
        const int r = combinedRowAt(y, metrics_, vsbCol[0]->value(), static_cast<int>(rows.size()));
        if (r < 0 || rows[static_cast<size_t>(r)].isTitle) return -1;
        return rows[static_cast<size_t>(r)].apIndex;
    }
    const int b = panelBand(panel);
    if (b < 0) return -1;
    const auto& index = table_.bandIndex()[b];
    const int count = std::min<int>(table_.bandCount()[b], static_cast<int>(index.size()));
    const int r = bandPanelRowAt(y, metrics_, vsbCol[panel]->value(), count);
    return r < 0 ? -1 : index[static_cast<size_t>(r)];
}

int ScanWindow::titleAt(int panel, int x, int y) const {
    if (panel < 0 || panel > 2) return -1;
    if (combinedMode() ? panel != 0 : panelBand(panel) < 0) return -1;
    const ColumnLayout layout = layoutColumns(picCol[panel]->width(), colVisible_, metrics_);
    return headerColumnAt(x, y, combinedMode() ? 0 : metrics_.titleHeight, layout, metrics_);
}

void ScanWindow::onListPressed(int panel, MouseButton button, int x, int y) {
    if (button == MouseButton::Left) {
        if (const int column = titleAt(panel, x, y); column >= 0) {
            onColumnTitleClicked(column);
            return;
        }
    }
    const int i = entryAt(panel, y);
    if (!table_.holds(i)) return;
    const ApEntry& e = table_.entry(i);
    if (button == MouseButton::Left) {
        targets_.toggleMonitor(e.bssid.text());
        targets_.saveMonitorList();
        redrawList();
        syncMonitorWindow();
    } else if (button == MouseButton::Right) {
        if (filters_.filters().group) {
            const std::vector<GroupMember> members = table_.groupMembers(i);
            if (!members.empty()) s_.hub.groupWindow().showGroup(e.bssid.text(), members);
        } else {
            s_.hub.ieDetailWindow().showIeDetail(e.ssid, e.bssid.text(), e.ch, e.band, e.phy, e.ieCap, e.rsn, e.elementCheck);
        }
    }
}

// ---------------------------------------------------------------- window

void ScanWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!loaded_ || isMinimized()) return;
    layoutPanels();
    updateScrollBars();
    redrawList();
}

bool ScanWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        for (int i = 0; i < 3; ++i)
            if (watched == picCol[i]) {
                // A sideways wheel, or the wheel with Shift, scrolls a wide list sideways.
                const auto* wheel = static_cast<QWheelEvent*>(event);
                const bool sideways = wheel->angleDelta().x() != 0 || (wheel->modifiers() & Qt::ShiftModifier);
                QCoreApplication::sendEvent(sideways && hsbCol[i]->isVisible() ? hsbCol[i] : vsbCol[i], event);
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

void ScanWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (drawnOnce_) return;
    drawnOnce_ = true;
    // The window paints before its controls; the whole picture is on the
    // screen once this paint has finished, when the zero timer runs.
    QTimer::singleShot(0, this, [this] {
        if (onFirstDrawn) onFirstDrawn();
        openAdapters();
    });
}

void ScanWindow::closeEvent(QCloseEvent* event) {
    shutDown();
    event->accept();
}

void ScanWindow::shutDown() {
    if (unloaded_) return;
    unloaded_ = true;
    tmrScan->stop();
    if (resultsReady_) resultsReady_->setEnabled(false);
    ScanWindowCloseState st;
    st.intervalIndex = cboInterval->currentIndex();
    st.csvLog = chkCsv->isChecked();
    for (int i = 0; i < 3; ++i) st.show[i] = chkBand[i]->isChecked();
    st.colVisible = colVisible_;
    st.fontSize = metrics_.fontSize;
    saveOnClose(s_.store, st);
    s_.hub.closeAll();
    if (quitOnClose_) QCoreApplication::quit();
}

}  // namespace nimbrela
