#pragma once

// The controls of the scan window: three rows of buttons, boxes and lists,
// the list panels with their scroll bars, the column menu and the scan timer.
// Built here at their places of the layout table (scan/ScanLayout.h); the
// window connects them.

#include <array>

#include "common/ApColumns.h"
#include "scan/ScanFilters.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QWidget;

namespace nimbrela {

class Surface;

struct ScanControls {
    // the first row
    QLabel* intervalLabel = nullptr;
    QComboBox* intervalChoice = nullptr;
    QPushButton* startButton = nullptr;
    QCheckBox* csvLogBox = nullptr;
    std::array<QCheckBox*, 3> bandBoxes{};     // 2.4, 5 and 6 GHz
    std::array<QCheckBox*, 3> subBandBoxes{};  // W52, W53, W56
    QCheckBox* allBandsBox = nullptr;
    QLabel* statusLabel = nullptr;
    std::array<QPushButton*, 2> fontSizeButtons{};  // "A-", "A+"
    // the second row
    QCheckBox* groupingBox = nullptr;
    QComboBox* groupToleranceChoice = nullptr;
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
    // the third row
    QPushButton* rescanButton = nullptr;
    QPushButton* selectAllButton = nullptr;
    QPushButton* deselectAllButton = nullptr;
    QPushButton* clearCacheButton = nullptr;
    QPushButton* liveViewButton = nullptr;
    QPushButton* adapterInfoButton = nullptr;
    QPushButton* deleteProfileButton = nullptr;
    QLabel* adapterLabel = nullptr;
    QComboBox* adapterChoice = nullptr;
    QCheckBox* groupDevicesBox = nullptr;
    QPushButton* channelViewButton = nullptr;
    // the list
    std::array<Surface*, 3> listPanels{};
    std::array<QScrollBar*, 3> rowScrollBars{};
    // Shown under a panel narrower than its columns.
    std::array<QScrollBar*, 3> sideScrollBars{};
    // the menu bar
    QMenu* columnMenu = nullptr;
    std::array<QAction*, kListColumns> columnMenuItems{};
    QAction* showAllColumnsItem = nullptr;

    QTimer* scanTimer = nullptr;
};

// Creates the controls in `client`, the column menu in the window's menu bar
// and the timer under the window; the rows are fitted to their captions.
ScanControls buildScanControls(QMainWindow& window, QWidget& client);

// The controls' rows grown to their captions and their lists' items.
void fitControlRows(QWidget& client, const ScanControls& controls);

// The chosen adapter's whole name as the list's tooltip; the popup wide enough for every name.
void showWholeAdapterName(const ScanControls& controls);

// The items of the interval, filter target, stream, lowest-RSSI and security
// lists; no signal is sent.
void fillChoiceItems(const ScanControls& controls);
// The items of the group tolerance list, "±1" … "±32"; no signal is sent.
void fillGroupToleranceItems(const ScanControls& controls);

// The filter and band controls show `filters` (ALL checked as `allBands`); no signal is sent.
void showFilters(const ScanControls& controls, const ScanFilters& filters, bool allBands);

}  // namespace nimbrela
