/*
 * Creates the scan window's controls as children of the client widget, each at the twips place
 * that the layout table gives its ScanControl, and keeps their pointers in a ScanControls struct
 * for the window to connect. buildScanControls runs the three row builders in control order, fits
 * the rows to their captions, and then adds the list panels, the column menu and a repeating scan
 * timer. fitControlRows reads the geometry of the channel view and "A-" buttons, so it needs the
 * rows built first. The fill and show functions load list items and push filter state into the
 * controls with QSignalBlocker on, so these programmatic changes send nothing to the window.
 */
#include "scan/ScanControls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "base/UiText.h"
#include "scan/ScanLayout.h"
#include "scan/ScanTexts.h"
#include "ui/CaptionRows.h"
#include "ui/Fonts.h"
#include "ui/QtText.h"
#include "ui/Surface.h"
#include "ui/WholeChoice.h"

namespace nimbrela {

namespace {

// Sets `parent` as the widget's parent, so the parent's Qt object tree owns it. Takes its geometry
// from the layout table entry for `control`, converted from twips. Returns the same pointer, so
// one expression can create, place and store a control.
template <typename W>
W* place(QWidget& parent, W* w, ScanControl control) {
    w->setParent(&parent);
    placeTwips(w, scanPlaceOf(control));
    return w;
}

// Same as the plain overload, and also sets the UI text as the tooltip.
template <typename W>
W* place(QWidget& parent, W* w, ScanControl control, std::string_view toolTip) {
    place(parent, w, control)->setToolTip(toQString(toolTip));
    return w;
}

// The band boxes are stored by band index (0, 1, 2 = 2.4, 5, 6 GHz), not by creation order: the 6
// GHz box is created after the three sub-band boxes because ScanControl puts it there.
void buildFirstRow(QWidget& p, ScanControls& c) {
    using enum ScanControl;
    c.intervalLabel = place(p, new QLabel(toQString(uiText("scan", "更新間隔:"))), IntervalLabel);
    c.intervalChoice = place(p, new QComboBox, IntervalChoice);
    c.startButton = place(p, new QPushButton(toQString(uiText("scan", "開始"))), StartButton);
    c.csvLogBox = place(p, new QCheckBox(toQString(uiText("scan", "CSVログ保存"))), CsvLogBox);
    c.bandBoxes[0] = place(p, new QCheckBox(toQString("2.4GHz")), Band24Box);
    c.bandBoxes[1] = place(p, new QCheckBox(toQString("5GHz")), Band5Box);
    c.subBandBoxes[0] = place(p, new QCheckBox(toQString("W52")), W52Box);
    c.subBandBoxes[1] = place(p, new QCheckBox(toQString("W53")), W53Box);
    c.subBandBoxes[2] = place(p, new QCheckBox(toQString("W56")), W56Box);
    c.bandBoxes[2] = place(p, new QCheckBox(toQString("6GHz")), Band6Box);
    c.allBandsBox = place(p, new QCheckBox(toQString("ALL")), AllBandsBox);
    // The status line starts with the stopped text, before any scan has run.
    c.statusLabel = place(p, new QLabel(toQString(uiText("scan", kStatusStopped.data()))), StatusLabel);
    c.fontSizeButtons[0] = place(p, new QPushButton(toQString("A-")), SmallerFontButton);
    c.fontSizeButtons[1] = place(p, new QPushButton(toQString("A+")), LargerFontButton);
}

void buildSecondRow(QWidget& p, ScanControls& c) {
    using enum ScanControl;
    c.groupingBox = place(p, new QCheckBox(toQString(uiText("scan", "まとめ表示"))), GroupingBox);
    c.groupToleranceChoice =
        place(p, new QComboBox, GroupToleranceChoice, uiText("scan", "まとめ判定: BSSID末尾1バイトの許容差(1-32)"));
    c.filterLabel = place(p, new QLabel(toQString(uiText("scan", "フィルタ:"))), FilterLabel);
    c.filterTargetChoice = place(p, new QComboBox, FilterTargetChoice);
    c.filterTextField = place(p, new QLineEdit, FilterTextField);
    c.minRssiChoice = place(p, new QComboBox, MinRssiChoice, uiText("scan", "この値より弱いAPを隠す(dBm)"));
    c.securityChoice = place(p, new QComboBox, SecurityChoice, uiText("scan", "この暗号方式を使えるAPだけを表示"));
    c.filterClearButton = place(p, new QPushButton(toQString(uiText("scan", "クリア"))), FilterClearButton);
    c.clearListButton = place(p, new QPushButton(toQString(uiText("scan", "一覧クリア"))), ClearListButton);
    c.monitorButton = place(p, new QPushButton(toQString(uiText("scan", "モニタ窓"))), MonitorButton);
    c.streamsLabel = place(p, new QLabel(toQString(uiText("scan", "推定SS:"))), StreamsLabel);
    c.streamsChoice = place(p, new QComboBox, StreamsChoice);
    c.reportButton = place(p, new QPushButton(toQString(uiText("scan", "診断レポート"))), ReportButton);
    c.surveyButton = place(p, new QPushButton(toQString(uiText("scan", "サイト調査"))), SurveyButton,
                           uiText("scan", "図面の上で歩いて測定し、電波の地図とレポートを作る"));
}

void buildThirdRow(QWidget& p, ScanControls& c) {
    using enum ScanControl;
    c.rescanButton = place(p, new QPushButton(toQString(uiText("scan", "再スキャン"))), RescanButton,
                           uiText("scan", "スキャン結果キャッシュを強制更新"));
    c.selectAllButton = place(p, new QPushButton(toQString(uiText("scan", "全選択"))), SelectAllButton,
                              uiText("scan", "表示中のAPを全てモニタ対象に選択"));
    c.deselectAllButton = place(p, new QPushButton(toQString(uiText("scan", "全解除"))), DeselectAllButton,
                                uiText("scan", "全モニタ対象を解除"));
    c.clearCacheButton =
        place(p, new QPushButton(toQString(uiText("scan", "ｷｬｯｼｭ消去"))), ClearCacheButton,
              uiText("scan", "OSの無線スキャンキャッシュをクリア(再スキャン/Wi-Fi無線/NetworkManager)"));
    c.liveViewButton = place(p, new QPushButton(toQString(uiText("scan", "ﾘｱﾙﾀｲﾑ"))), LiveViewButton,
                             uiText("scan", "現在接続の受信/送信速度・信号品質・統計をリアルタイム表示"));
    c.adapterInfoButton = place(p, new QPushButton(toQString(uiText("scan", "ｱﾀﾞﾌﾟﾀ情報"))), AdapterInfoButton,
                                uiText("scan", "無線アダプタの詳細情報(状態/ch/無線/対応認証暗号)を表示"));
    c.deleteProfileButton = place(p, new QPushButton(toQString(uiText("scan", "ﾌﾟﾛﾌｧｲﾙ削除"))), DeleteProfileButton,
                                  uiText("scan", "保存済み無線プロファイルを削除(nmcli)"));
    c.adapterLabel = place(p, new QLabel(toQString(uiText("scan", "無線:"))), AdapterLabel);
    c.adapterChoice = place(p, new QComboBox, AdapterChoice);
    // Gives the adapter list its tooltip and popup width as soon as the list exists, before the
    // row is fitted.
    showWholeAdapterName(c);
    c.groupDevicesBox = place(p, new QCheckBox(toQString(uiText("scan", "機器単位"))), GroupDevicesBox,
                              uiText("scan", "まとめ表示でWi-Fi 7機器のリンク(同じMLDアドレス)を1行にまとめる"));
    c.channelViewButton = place(p, new QPushButton(toQString(uiText("scan", "チャネル図"))), ChannelViewButton,
                                uiText("scan", "表示中の全APをチャネル軸に描く"));
}

// All three panels and row scroll bars start at the same place, the first panel's, and are laid
// out again later. The range 0..0 makes a row bar scroll nothing until a range is set. The side
// bars are not placed from the table and start hidden.
void buildListPanels(QWidget& p, ScanControls& c) {
    for (int i = 0; i < 3; ++i) {
        c.listPanels[i] = place(p, new Surface, ScanControl::ListPanel);
        c.listPanels[i]->setFont(windowFont(9));
        c.rowScrollBars[i] = place(p, new QScrollBar(Qt::Vertical), ScanControl::ListScrollBar);
        c.rowScrollBars[i]->setMinimum(0);
        c.rowScrollBars[i]->setMaximum(0);
        c.rowScrollBars[i]->setSingleStep(1);
        c.sideScrollBars[i] = new QScrollBar(Qt::Horizontal, &p);
        c.sideScrollBars[i]->hide();
    }
}

// Items are stored by column number, not by menu position, so the window can look up a column's
// item directly even though kListOrder sets the menu order. Every column starts checked. The menu
// bar gets the window font as well as the menu.
void buildColumnMenu(QMenuBar& menus, ScanControls& c) {
    c.columnMenu = menus.addMenu(toQString(uiText("scan", "表示列(&C)")));
    c.columnMenu->setFont(windowFont(9));
    menus.setFont(windowFont(9));
    for (const int column : kListOrder) {
        c.columnMenuItems[column] =
            c.columnMenu->addAction(toQString(uiText("common", kApColumns[column].menuItem.data())));
        c.columnMenuItems[column]->setCheckable(true);
        c.columnMenuItems[column]->setChecked(true);
    }
    c.columnMenu->addSeparator();
    c.showAllColumnsItem = c.columnMenu->addAction(toQString(uiText("scan", "すべて表示")));
}

}  // namespace

// The rows are built and fitted before the panels and menu are added. The timer's parent is the
// main window, not the client. It repeats, and no interval is set here.
ScanControls buildScanControls(QMainWindow& window, QWidget& client) {
    ScanControls c;
    buildFirstRow(client, c);
    buildSecondRow(client, c);
    buildThirdRow(client, c);
    fitControlRows(client, c);
    buildListPanels(client, c);
    buildColumnMenu(*window.menuBar(), c);

    c.scanTimer = new QTimer(&window);
    c.scanTimer->setSingleShot(false);

    // The status line is the longest text of its row: a slightly narrower
    // face keeps the time at its end whole.
    QFont statusFont = windowFont(9);
    // A stretch of 86 draws the status text at 86 % of the font's normal width.
    statusFont.setStretch(86);
    c.statusLabel->setFont(statusFont);
    return c;
}

// The adapter list is widened before the other rows are fitted, and its width never shrinks. Its
// new width is max(width, min(caption width, width + room)). Example: width 216, room 100 and
// caption 400 give min(400, 316) = 316, so the list becomes 316 px wide. A caption of 150 keeps
// 216. A negative room also keeps the current width.
void fitControlRows(QWidget& client, const ScanControls& c) {
    // Captions stay whole in fonts wider than the design font and in longer
    // languages: a control grows to its caption (a list to its longest item)
    // and pushes the rest of its row. The adapter list grows with its names as
    // far as its row stays inside the smallest window; the status line takes
    // the gap up to "A-".
    const int room = kScanSmallestClientWidthPx - twipsToPixels(60) - c.channelViewButton->geometry().right() - 1;
    QComboBox& adapters = *c.adapterChoice;
    adapters.resize(std::max(adapters.width(), std::min(captionWidth(adapters), adapters.width() + room)),
                    adapters.height());
    // The status line is cut to 40 px before the row fit. The last step then sets its width to the
    // gap ending 4 px left of "A-". Example: status at x 900 and "A-" at x 1200 give a width of
    // 296.
    c.statusLabel->resize(40, c.statusLabel->height());
    fitRowsToCaptions(client, {c.statusLabel, c.adapterChoice});
    c.statusLabel->resize(c.fontSizeButtons[0]->x() - 4 - c.statusLabel->x(), c.statusLabel->height());
}

void showWholeAdapterName(const ScanControls& c) {
    showWholeChoice(*c.adapterChoice, toQString(uiText("scan", "使用する無線LANアダプタを選択")));
}

// The blockers stop the first addItem of each list, which makes that item current, from sending an
// index change. The interval, lowest-RSSI and security items go through uiText; the filter target
// and stream items are shown as written.
void fillChoiceItems(const ScanControls& c) {
    const QSignalBlocker b1(c.intervalChoice), b2(c.filterTargetChoice), b3(c.streamsChoice), b4(c.minRssiChoice),
        b5(c.securityChoice);
    for (auto item : kIntervalItems) c.intervalChoice->addItem(toQString(uiText("scan", item.data())));
    for (auto item : kFilterItems) c.filterTargetChoice->addItem(toQString(item));
    for (auto item : kNssItems) c.streamsChoice->addItem(toQString(item));
    for (auto item : kMinRssiItems) c.minRssiChoice->addItem(toQString(uiText("scan", item.data())));
    for (auto item : kSecurityItems) c.securityChoice->addItem(toQString(uiText("scan", item.data())));
}

// Item index = tolerance − 1 (index 0 is ±1, index 31 is ±32), the mapping showFilters and
// ScanFilters.groupTolerance rely on.
void fillGroupToleranceItems(const ScanControls& c) {
    const QSignalBlocker b(c.groupToleranceChoice);
    for (int t = 1; t <= 32; ++t) c.groupToleranceChoice->addItem(toQString(groupToleranceItem(t)));
}

// Each blocker lives until the function returns, so every setter below runs with that control's
// signals blocked.
void showFilters(const ScanControls& c, const ScanFilters& f, bool allBands) {
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QObject* o : std::initializer_list<QObject*>{
             c.bandBoxes[0], c.bandBoxes[1], c.bandBoxes[2], c.subBandBoxes[0], c.subBandBoxes[1], c.subBandBoxes[2],
             c.allBandsBox, c.groupingBox, c.groupToleranceChoice, c.groupDevicesBox, c.filterTargetChoice,
             c.filterTextField, c.streamsChoice, c.minRssiChoice, c.securityChoice})
        blockers.push_back(std::make_unique<QSignalBlocker>(o));
    for (int i = 0; i < 3; ++i) {
        c.bandBoxes[i]->setChecked(f.show[i]);
        c.subBandBoxes[i]->setChecked(f.sub[i]);
    }
    c.allBandsBox->setChecked(allBands);
    c.groupingBox->setChecked(f.group);
    c.groupDevicesBox->setChecked(f.groupDevices);
    // Example: groupTolerance 15 selects index 14, the "±15" item.
    c.groupToleranceChoice->setCurrentIndex(f.groupTolerance - 1);
    c.filterTargetChoice->setCurrentIndex(f.target);
    // The text is compared first because setText on an unchanged field would still reset its
    // cursor and undo history.
    if (c.filterTextField->text().toStdString() != f.text) c.filterTextField->setText(toQString(f.text));
    c.streamsChoice->setCurrentIndex(f.estimatedNssIndex);
    c.minRssiChoice->setCurrentIndex(f.minRssiItem);
    c.securityChoice->setCurrentIndex(f.securityItem);
}

}  // namespace nimbrela
