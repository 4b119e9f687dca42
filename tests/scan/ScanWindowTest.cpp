// The scan window on Qt's offscreen platform, fed by an in-memory WLAN
// service: start-up from different settings files, the scan cycle and its
// status texts, filters and band modes, scrolling, font size, the column menu,
// clicks by pixel position, the colours in the drawn list, the maintenance
// dialogs and what the close stores.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "common/ApNames.h"
#include "analysis/Vendors.h"
#include "scan/FakeHub.h"
#include "scan/ScanWindow.h"
#include "ui/Canvas.h"
#include "common/IniSettingsStore.h"
#include "support/FakeDialogs.h"
#include "support/WallTimeAt.h"
#include "wlan/WlanClient.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/SurveyLayout.h"
#include "wlan/service/IeBuilder.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using layout::BssFields;
using layout::Mac;

BssFields ap(const std::string& ssid, Mac bssid, int rssi, uint32_t freqMhz, uint32_t quality) {
    BssFields f;
    f.ssid.assign(ssid.begin(), ssid.end());
    f.bssid = bssid;
    f.rssiDbm = rssi;
    f.linkQuality = quality;
    f.centerFrequencyKhz = freqMhz * 1000;
    f.phyType = layout::kPhyHt;
    return f;
}

constexpr Mac kOffice24{0xAA, 0xBB, 0xCC, 0, 0, 0x10};
constexpr Mac kOffice5{0xAA, 0xBB, 0xCC, 0, 0, 0x11};
constexpr Mac kGuest{0xAA, 0xBB, 0xCC, 0, 0, 0x12};
constexpr Mac kLab{0x11, 0x22, 0x33, 0x44, 0x55, 0x01};
constexpr Mac kCafe{0x11, 0x22, 0x33, 0x44, 0x55, 0x02};
constexpr Mac kSix{0x22, 0x22, 0x22, 0x22, 0x22, 0x22};
constexpr Mac kWeak{0x33, 0x33, 0x33, 0x33, 0x33, 0x33};

// Sorted: Office 2.4 (-40), Office 5 (-45), Guest (-50), Six (-55), Lab (-60), Cafe (-70), Weak (-85).
// 2.4 GHz: Office, Cafe, Weak; 5 GHz: Office, Guest (ch 56, W53), Lab (ch 149); 6 GHz: Six.
std::vector<BssFields> sevenAps() {
    return {ap("Cafe", kCafe, -70, 2437, 60),      ap("Office", kOffice24, -40, 2412, 100),
            ap("Office", kOffice5, -45, 5180, 90), ap("Guest", kGuest, -50, 5280, 50),
            ap("Lab", kLab, -60, 5745, 80),        ap("Six", kSix, -55, 5955, 85),
            ap("Weak", kWeak, -85, 2462, 30)};
}

constexpr Rgb kTitle24{29, 101, 181};
constexpr Rgb kTitle5{200, 123, 30};
constexpr Rgb kTitle6{87, 139, 46};

class ScanWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        layout::InterfaceFields iface;
        iface.guid = Guid{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        iface.description = u"Intel Wi-Fi 6 AX201";
        iface.state = layout::kStateConnected;
        service.interfaces = layout::encodeInterfaceList({iface});
        setAps(sevenAps());
        layout::ConnectionFields conn;
        conn.bssid = kCafe;
        conn.signalQuality = 60;
        service.queries[WlanOpcode::CurrentConnection] = layout::encodeConnection(conn);
    }
    void TearDown() override { form.reset(); }

    void setAps(const std::vector<BssFields>& aps) { service.bssList = layout::encodeBssList(aps); }

    void writeIni(const std::string& text) {
        std::ofstream(dir.filePath("Nimbrela.ini").toStdString(), std::ios::binary) << text;
    }
    std::string ini(const char* section, const char* key) { return store.read(section, key, "<none>"); }

    void build() {
        client = std::make_unique<WlanClient>(service);
        form = std::make_unique<ScanWindow>(
            ScanWindowServices{*client, store, logs, hub, dialogs, launcher, clock, note, logWrite, &vendors, apNamesFile});
    }
    void start(int width = 1280, int height = 720) {
        build();
        form->resize(width, height);
        form->show();
        form->startUp();
    }

    // Fills the list: one refresh, as the timer would.
    void refresh() { form->onScanTimeout(); }

    // The band lists' counts: "2.4/5/6".
    std::string counts() const {
        const auto& c = form->table().bandCount();
        return std::to_string(c[0]) + "/" + std::to_string(c[1]) + "/" + std::to_string(c[2]);
    }
    int rowTop(int row) const { return form->metrics().headerHeight + row * form->metrics().rowHeight; }
    Rgb rowBack(int panel, int y) { return form->controls().listPanels[panel]->canvas().pixel(2, y + 5); }
    // Text is antialiased: the darkest pixel of a cell of panel 0 is its colour, give or take.
    bool hasInk(int x0, int x1, int row, Rgb colour) {
        Canvas& c = form->controls().listPanels[0]->canvas();
        Rgb darkest = kWhite;
        for (int y = rowTop(row); y < rowTop(row) + form->metrics().rowHeight - 1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb p = c.pixel(x, y);
                if (p.r + p.g + p.b < darkest.r + darkest.g + darkest.b) darkest = p;
            }
        auto near = [](int a, int b) { return std::abs(a - b) <= 40; };
        return near(darkest.r, colour.r) && near(darkest.g, colour.g) && near(darkest.b, colour.b);
    }
    void click(int panel, Qt::MouseButton b, int y) {
        QTest::mousePress(form->controls().listPanels[panel], b, {}, QPoint(20, y));
    }

    QTemporaryDir dir;
    FakeWlanService service;
    std::unique_ptr<WlanClient> client;
    IniSettingsStore store{dir.filePath("Nimbrela.ini").toStdString()};
    const LogFolder logs{dir.filePath("LOG").toStdString()};
    const FakeClock clock{wallTimeAt(2026, 12, 12, 14, 3, 27)};
    FakeHub hub;
    FakeDialogs dialogs;
    FakeLauncher launcher;
    // The program's makers: the maker of the AA:BB:CC radios.
    const VendorTable vendors = [] {
        VendorTable table;
        table.add(0xAABBCC, "Office maker");
        return table;
    }();
    std::string note;
    WriteBytes logWrite;
    std::string apNamesFile;
    std::unique_ptr<ScanWindow> form;
};

TEST_F(ScanWindowTest, StartsFromMissingSettingsWithDefaultsAndEmptyPanels) {
    start();
    EXPECT_EQ(form->windowTitle().toStdString(), "Nimbrela v1.40.2");
    EXPECT_EQ(form->statusText(),
              "アダプタを切り替えました: " + form->controls().adapterChoice->currentText().toStdString());
    EXPECT_EQ(form->controls().adapterChoice->currentText().toStdString().rfind("Intel Wi-Fi 6 AX201", 0), 0u);
    EXPECT_EQ(form->controls().startButton->text().toStdString(), "開始");
    EXPECT_FALSE(form->controls().scanTimer->isActive());
    EXPECT_EQ(form->controls().adapterChoice->count(), 1);
    EXPECT_EQ(form->controls().intervalChoice->currentText().toStdString(), "1秒");
    EXPECT_EQ(form->controls().groupToleranceChoice->count(), 32);
    EXPECT_EQ(form->controls().groupToleranceChoice->currentText().toStdString(), "±15");
    EXPECT_EQ(form->controls().streamsChoice->currentText().toStdString(), "2SS");
    EXPECT_EQ(form->controls().filterTargetChoice->currentText().toStdString(), "SSID");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(form->controls().bandBoxes[i]->isChecked());
        EXPECT_TRUE(form->controls().subBandBoxes[i]->isChecked());
    }
    EXPECT_TRUE(form->controls().allBandsBox->isChecked());
    EXPECT_FALSE(form->controls().groupingBox->isChecked());
    EXPECT_FALSE(form->controls().csvLogBox->isChecked());
    EXPECT_EQ(form->fontSize(), 9);
    // A scan was requested and the list refreshed once, but it opens empty.
    EXPECT_EQ(service.scannedGuids.size(), 1u);
    EXPECT_EQ(form->table().apList().size(), 0u);
    EXPECT_FALSE(hub.called("refreshTargets"));  // no target: the monitor is not fed
    EXPECT_TRUE(form->combinedMode());
    EXPECT_TRUE(form->controls().listPanels[0]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->controls().listPanels[1]->isVisibleTo(form.get()));
    // Tolerance and streams were written back at start-up.
    EXPECT_EQ(ini("Filter", "GroupTol"), "15");
    EXPECT_EQ(ini("Settings", "EstNss"), "1");
    // Header, then three empty band title rows.
    EXPECT_EQ(form->controls().listPanels[0]->canvas().pixel(2, 2), (Rgb{242, 242, 242}));
    EXPECT_EQ(rowBack(0, rowTop(0)), kTitle24);
    EXPECT_EQ(rowBack(0, rowTop(1)), kTitle5);
    EXPECT_EQ(rowBack(0, rowTop(2)), kTitle6);
}

// The program shows the window before the slow half of its start: the
// adapter list, the first scan and refresh (with the makers' names), the CSV
// log and the monitor targets follow the window's first picture.
TEST_F(ScanWindowTest, AdaptersFollowTheWindowsFirstPicture) {
    writeIni("[Settings]\r\nCsvLog=1\r\n[Monitor]\r\nList=aa:bb:cc:00:00:10\r\n");
    build();
    std::vector<std::string> events;
    form->onFirstDrawn = [&] {
        events.push_back("drawn with " + std::to_string(form->controls().adapterChoice->count()));
    };
    form->onStartedUp = [&] { events.push_back("started"); };
    form->startUp(ScanWindow::AdapterStart::AfterFirstDraw);
    form->show();
    EXPECT_EQ(form->controls().adapterChoice->count(), 0);
    EXPECT_TRUE(service.scannedGuids.empty());
    EXPECT_TRUE(form->controls().csvLogBox->isChecked());
    EXPECT_FALSE(form->csvLog().enabled());
    EXPECT_EQ(form->statusText(), "停止中");

    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"drawn with 0", "started"}));
    EXPECT_EQ(form->statusText(),
              "アダプタを切り替えました: " + form->controls().adapterChoice->currentText().toStdString());
    EXPECT_EQ(service.scannedGuids.size(), 1u);
    EXPECT_FALSE(hub.called("refreshTargets"));  // the targets load after the start's refresh
    EXPECT_EQ(form->table().apList().size(), 0u);
    // Logging starts a new file with the adapters; the start's refresh is not in it.
    EXPECT_TRUE(form->csvLog().enabled());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(form->csvLog().filePath())));
    EXPECT_EQ(form->targets().bssids().size(), 1u);
}

TEST_F(ScanWindowTest, StartsFromAFullSettingsFile) {
    writeIni(
        "[Settings]\r\nFontSize=12\r\nIntervalIndex=4\r\nCsvLog=1\r\nShow24=1\r\nShow5=0\r\nShow6=1\r\n"
        "EstNss=3\r\n[Filter]\r\nW52=1\r\nW53=0\r\nW56=1\r\nTarget=1\r\nText=aa:bb\r\nGroup=1\r\n"
        "GroupTol=3\r\n[Columns]\r\nCol0=0\r\nCol5=0\r\n[Monitor]\r\nList=aa:bb:cc:00:00:10, 22:22:22:22:22:22\r\n");
    start();
    EXPECT_EQ(form->fontSize(), 12);
    EXPECT_EQ(form->metrics().rowHeight, 28);
    EXPECT_EQ(form->controls().intervalChoice->currentText().toStdString(), "5秒");
    EXPECT_TRUE(form->controls().csvLogBox->isChecked());
    EXPECT_FALSE(form->csvLog().csvStamp().empty());
    EXPECT_EQ(ini("Settings", "CsvLog"), "1");
    EXPECT_TRUE(form->controls().bandBoxes[0]->isChecked());
    EXPECT_FALSE(form->controls().bandBoxes[1]->isChecked());
    EXPECT_TRUE(form->controls().bandBoxes[2]->isChecked());
    EXPECT_FALSE(form->controls().allBandsBox->isChecked());
    EXPECT_EQ(form->controls().streamsChoice->currentText().toStdString(), "4SS");
    EXPECT_FALSE(form->controls().subBandBoxes[1]->isChecked());
    EXPECT_EQ(form->controls().filterTargetChoice->currentText().toStdString(), "BSSID");
    EXPECT_EQ(form->controls().filterTextField->text().toStdString(), "aa:bb");
    EXPECT_TRUE(form->controls().groupingBox->isChecked());
    EXPECT_EQ(form->controls().groupToleranceChoice->currentText().toStdString(), "±3");
    EXPECT_FALSE(form->controls().columnMenuItems[0]->isChecked());
    EXPECT_FALSE(form->controls().columnMenuItems[5]->isChecked());
    EXPECT_TRUE(form->controls().columnMenuItems[1]->isChecked());
    EXPECT_FALSE(form->columnVisibility()[0]);
    ASSERT_EQ(form->targets().bssids().size(), 2u);
    EXPECT_EQ(form->targets().bssids()[0], "aa:bb:cc:00:00:10");
    // Two band panels, 2.4 and 6 GHz, each with its coloured title bar.
    EXPECT_FALSE(form->combinedMode());
    EXPECT_EQ(form->panelBand(0), 0);
    EXPECT_EQ(form->panelBand(1), 2);
    EXPECT_EQ(form->panelBand(2), -1);
    EXPECT_TRUE(form->controls().listPanels[1]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->controls().listPanels[2]->isVisibleTo(form.get()));
    EXPECT_EQ(form->controls().listPanels[0]->canvas().pixel(2, 2), kTitle24);
    EXPECT_EQ(form->controls().listPanels[1]->canvas().pixel(2, 2), kTitle6);
    EXPECT_GT(form->controls().listPanels[1]->x(),
              form->controls().listPanels[0]->x() + form->controls().listPanels[0]->width());
}

TEST_F(ScanWindowTest, StartsFromACorruptSettingsFileWithDefaults) {
    writeIni(std::string("\x01\xff\xfe garbage\r\n[Settings\r\nFontSize=abc\r\n[Settings]\r\nFontSize=3\r\n"
                         "IntervalIndex=9\r\nEstNss=7\r\nShow5=x\r\n[Filter]\r\nGroupTol=0\r\nTarget=5\r\n"
                         "=novalue\r\n[Columns]\r\nCol3=zz\r\n[Monitor]\r\nList=,, ,\r\n") +
             std::string(4000, 'x'));
    start();
    EXPECT_EQ(form->fontSize(), 6);
    EXPECT_EQ(form->controls().intervalChoice->currentIndex(), 2);
    EXPECT_EQ(form->controls().streamsChoice->currentIndex(), 1);
    EXPECT_EQ(form->controls().groupToleranceChoice->currentIndex(), 14);
    EXPECT_EQ(form->controls().filterTargetChoice->currentIndex(), 0);
    EXPECT_FALSE(form->controls().bandBoxes[1]->isChecked());  // "x" reads as 0
    EXPECT_FALSE(form->controls().columnMenuItems[3]->isChecked());
    EXPECT_EQ(form->targets().bssids().size(), 0u);
    EXPECT_EQ(ini("Filter", "GroupTol"), "15");
    EXPECT_EQ(ini("Settings", "EstNss"), "1");
}

TEST_F(ScanWindowTest, ABssidsTooltipIsTheNameTheSurveyGaveIt) {
    apNamesFile = dir.filePath("ap-names.csv").toStdString();
    const MacAddress cafe(kCafe);
    ApNamePattern box = ApNamePattern::of(cafe);
    box.lastLow = 0;
    box.lastHigh = 15;
    ASSERT_TRUE(writeApNamesFile(apNamesFile, ApNames({{box, "Cafe box"}})).ok());
    setAps(sevenAps());
    start();
    refresh();
    bool found = false;
    for (Surface* panel : form->controls().listPanels) {
        for (const Canvas::DrawnText& t : panel->shownCanvas().drawnTexts()) {
            const auto bssid = MacAddress::parse(t.whole.empty() ? t.text : t.whole);
            if (!bssid) continue;
            const QPoint centre = t.box.center();
            EXPECT_EQ(panel->toolTipAt(centre.x(), centre.y()), box.matches(*bssid) ? "Cafe box" : "") << t.text;
            found |= *bssid == cafe;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(ScanWindowTest, StartAndStopRunTheCycleWithItsStatusTexts) {
    start();
    const size_t scansAtStart = service.scannedGuids.size();
    form->controls().startButton->click();
    EXPECT_TRUE(form->controls().scanTimer->isActive());
    EXPECT_EQ(form->controls().scanTimer->interval(), 1000);
    EXPECT_EQ(form->controls().startButton->text().toStdString(), "停止");
    EXPECT_EQ(service.scannedGuids.size(), scansAtStart + 1);
    EXPECT_EQ(form->statusText(), "AP: 7 (2.4G:3 5G:3 6G:1)  14:03:27");
    EXPECT_EQ(form->table().apList().size(), 7u);
    // While running, a new interval applies at once.
    form->controls().intervalChoice->setCurrentIndex(0);
    EXPECT_EQ(form->controls().scanTimer->interval(), 250);
    // A tick refreshes, then requests the next scan.
    setAps({ap("Solo", kLab, -50, 2412, 70)});
    form->onScanTimeout();
    EXPECT_EQ(form->statusText(), "AP: 1 (2.4G:1 5G:0 6G:0)  14:03:27");
    EXPECT_EQ(service.scannedGuids.size(), scansAtStart + 2);
    // A failed list empties the table.
    service.bssListStatus = WlanError::AccessDenied;
    form->onScanTimeout();
    EXPECT_EQ(form->statusText(), "取得できません (無線I/F未検出?) 14:03:27");
    EXPECT_EQ(form->table().apList().size(), 0u);
    form->controls().startButton->click();
    EXPECT_FALSE(form->controls().scanTimer->isActive());
    EXPECT_EQ(form->controls().startButton->text().toStdString(), "開始");
    EXPECT_EQ(form->statusText(), "停止中");
    // "一覧クリア" empties the list in either state; the monitor is not told.
    service.bssListStatus = WlanError::None;
    setAps(sevenAps());
    refresh();
    const size_t calls = hub.calls.size();
    form->controls().clearListButton->click();
    EXPECT_EQ(form->table().apList().size(), 0u);
    EXPECT_EQ(form->statusText(), "一覧クリア  14:03:27");
    EXPECT_EQ(hub.calls.size(), calls);
}

// A source that says when new results are ready (the kernel finished a scan,
// whoever asked for it) is read at once while the cycle runs, without a new
// scan request; while stopped the notice is taken and the list stays.
TEST_F(ScanWindowTest, ResultsTheSourceReportsAreShownAtOnceWhileTheCycleRuns) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
    service.readyFd = fds[0];
    const auto notice = [&] {
        ASSERT_EQ(::write(fds[1], "x", 1), 1);
        QCoreApplication::processEvents();
    };
    start();
    form->controls().intervalChoice->setCurrentIndex(form->controls().intervalChoice->count() -
                                                     1);  // the longest period
    form->controls().startButton->click();
    const size_t scans = service.scannedGuids.size();
    setAps({ap("Solo", kLab, -50, 2412, 70)});
    notice();
    EXPECT_EQ(form->statusText(), "AP: 1 (2.4G:1 5G:0 6G:0)  14:03:27");
    EXPECT_EQ(service.scannedGuids.size(), scans) << "the timer alone asks for scans";

    form->controls().startButton->click();
    setAps(sevenAps());
    notice();
    EXPECT_EQ(form->table().apList().size(), 1u);
    char left;
    EXPECT_EQ(::read(fds[0], &left, 1), -1) << "the notice was taken";
    form.reset();
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST_F(ScanWindowTest, PrefersTheConnectedAdapterAndShowsTheNoteBeforeEachName) {
    layout::InterfaceFields idle, connected;
    idle.guid = Guid{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    idle.description = u"USB Wi-Fi";
    idle.state = layout::kStateDisconnected;
    connected.guid = Guid{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    connected.description = u"Intel Wi-Fi 6 AX201";
    connected.state = layout::kStateConnected;
    service.interfaces = layout::encodeInterfaceList({idle, connected});
    note = "[デモ環境: 無線アダプタなし] ";
    start();
    ASSERT_EQ(form->controls().adapterChoice->count(), 2);
    EXPECT_EQ(form->controls().adapterChoice->currentIndex(), 1);
    EXPECT_EQ(form->controls().adapterChoice->currentText().toStdString().rfind(note + "Intel Wi-Fi 6 AX201", 0), 0u);
    EXPECT_EQ(form->statusText(),
              "アダプタを切り替えました: " + form->controls().adapterChoice->currentText().toStdString());
    ASSERT_FALSE(service.scannedGuids.empty());
    EXPECT_EQ(service.scannedGuids.back(), connected.guid);
    // Choosing the other adapter scans and refreshes on it.
    form->controls().adapterChoice->setCurrentIndex(0);
    EXPECT_EQ(service.scannedGuids.back(), idle.guid);
    EXPECT_EQ(form->statusText().rfind("アダプタを切り替えました: " + note + "USB Wi-Fi", 0), 0u);
}

TEST_F(ScanWindowTest, AnAdapterNameLongerThanItsListIsWholeInTheTooltipAndThePopup) {
    service.interfaces =
        layout::encodeInterfaceList({{Guid{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},
                                      u"wlx00e04c123456 (Realtek RTL8812BU 802.11ac USB)", layout::kStateConnected},
                                     {Guid{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                                      u"Intel Wi-Fi 6 AX201", layout::kStateDisconnected}});
    build();
    const QString hint = QStringLiteral("使用する無線LANアダプタを選択");
    // Before the adapters are asked, the list's own hint.
    EXPECT_EQ(form->controls().adapterChoice->toolTip(), hint);
    form->resize(1280, 720);
    form->show();
    form->startUp();

    QComboBox& list = *form->controls().adapterChoice;
    const QString usbName = list.itemText(0), intelName = list.itemText(1);
    ASSERT_TRUE(usbName.contains(QStringLiteral("Realtek RTL8812BU 802.11ac USB")));
    ASSERT_EQ(list.currentIndex(), 0);
    // The name is longer than its place in the row, so the list shortens it.
    ASSERT_GT(list.fontMetrics().horizontalAdvance(usbName), list.width());
    EXPECT_EQ(list.toolTip(), usbName + "\n" + hint);
    // Another choice: its name.
    list.setCurrentIndex(1);
    EXPECT_EQ(list.toolTip(), intelName + "\n" + hint);

    // Also in a style whose popup is only as wide as the list itself.
    const std::unique_ptr<QStyle> narrowPopups(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(narrowPopups, nullptr);
    list.setStyle(narrowPopups.get());
    list.showPopup();
    const QAbstractItemView& popup = *list.view();
    EXPECT_TRUE(popup.isVisible());
    EXPECT_GE(popup.viewport()->width(), popup.fontMetrics().horizontalAdvance(usbName));
    list.hidePopup();
    form.reset();  // before the style it draws with
}

TEST_F(ScanWindowTest, WithoutAdapterNothingIsSelectedAndRefreshesFail) {
    service.interfaces = layout::encodeInterfaceList({});
    start();
    EXPECT_EQ(form->controls().adapterChoice->count(), 1);
    EXPECT_EQ(form->controls().adapterChoice->currentText().toStdString(), "(無線アダプタなし)");
    EXPECT_EQ(form->statusText(), "停止中");
    EXPECT_TRUE(service.scannedGuids.empty());
    form->controls().startButton->click();
    EXPECT_TRUE(form->controls().scanTimer->isActive());
    EXPECT_EQ(form->statusText(), "取得できません (無線I/F未検出?) 14:03:27");
}

TEST_F(ScanWindowTest, FiltersSubBandsAndGroupingRebuildTheListsAndAreStored) {
    start();
    refresh();
    EXPECT_EQ(counts(), "3/3/1");
    form->controls().subBandBoxes[1]->setChecked(false);  // W53: Guest on ch 56 goes, Lab on 149 stays
    EXPECT_EQ(counts(), "3/2/1");
    EXPECT_EQ(ini("Filter", "W53"), "0");
    form->controls().filterTextField->setText("office");
    EXPECT_EQ(counts(), "1/1/0");
    EXPECT_EQ(ini("Filter", "Text"), "office");
    form->controls().filterTargetChoice->setCurrentIndex(1);  // BSSID
    EXPECT_EQ(counts(), "0/0/0");
    EXPECT_EQ(ini("Filter", "Target"), "1");
    form->controls().filterClearButton->click();
    EXPECT_EQ(form->controls().filterTextField->text().toStdString(), "");
    EXPECT_EQ(counts(), "3/2/1");
    form->controls().subBandBoxes[1]->setChecked(true);
    // Grouping: Office 5 GHz (..:11) and Guest (..:12) share a prefix; Guest is hidden.
    form->controls().groupingBox->setChecked(true);
    EXPECT_EQ(counts(), "3/2/1");
    EXPECT_EQ(ini("Filter", "Group"), "1");
    form->controls().groupToleranceChoice->setCurrentIndex(0);
    EXPECT_EQ(ini("Filter", "GroupTol"), "1");
    EXPECT_EQ(counts(), "3/2/1");
    form->controls().groupingBox->setChecked(false);
    EXPECT_EQ(counts(), "3/3/1");
    // The status keeps the time of the last refresh; nothing is hidden now.
    EXPECT_EQ(form->statusText(), "AP: 7 (2.4G:3 5G:3 6G:1)  14:03:27");
    form->controls().streamsChoice->setCurrentIndex(2);
    EXPECT_EQ(ini("Settings", "EstNss"), "2");
}

TEST_F(ScanWindowTest, LowestRssiAndSecurityFiltersHideApsAndTheStatusCountsThem) {
    std::vector<BssFields> aps = sevenAps();
    aps[4].capability = 0x0010;  // Lab: the privacy bit without RSN, WEP
    setAps(aps);
    start();
    refresh();
    auto counts = [&] {
        const auto& c = form->table().bandCount();
        return std::to_string(c[0]) + "/" + std::to_string(c[1]) + "/" + std::to_string(c[2]);
    };
    ASSERT_EQ(form->controls().minRssiChoice->count(), 6);
    EXPECT_EQ(form->controls().minRssiChoice->currentText().toStdString(), "全RSSI");
    ASSERT_EQ(form->controls().securityChoice->count(), 7);
    EXPECT_EQ(form->controls().securityChoice->currentText().toStdString(), "全暗号");
    // The new lists stand in the filter row, between the text box and its clear button.
    EXPECT_EQ(form->controls().minRssiChoice->y(), form->controls().filterTextField->y());
    EXPECT_GE(form->controls().minRssiChoice->x(),
              form->controls().filterTextField->x() + form->controls().filterTextField->width());
    EXPECT_GE(form->controls().securityChoice->x(),
              form->controls().minRssiChoice->x() + form->controls().minRssiChoice->width());
    EXPECT_LE(form->controls().securityChoice->x() + form->controls().securityChoice->width(),
              form->controls().filterClearButton->x());

    form->controls().minRssiChoice->setCurrentIndex(3);  // -70 dBm and stronger: Weak (-85) goes
    EXPECT_EQ(counts(), "2/3/1");
    EXPECT_EQ(ini("Filter", "MinRssi"), "3");
    EXPECT_EQ(form->statusText(), "AP: 7 (2.4G:2 5G:3 6G:1) 非表示:1  14:03:27");
    form->controls().securityChoice->setCurrentIndex(2);  // WEP: only Lab
    EXPECT_EQ(counts(), "0/1/0");
    EXPECT_EQ(ini("Filter", "Security"), "2");
    EXPECT_EQ(form->statusText(), "AP: 7 (2.4G:0 5G:1 6G:0) 非表示:6  14:03:27");
    form->controls().securityChoice->setCurrentIndex(1);  // Open: all but Lab, Weak still too weak
    EXPECT_EQ(counts(), "2/2/1");

    // Both are kept and come back at the next start.
    form->shutDown();
    form.reset();
    start();
    EXPECT_EQ(form->controls().minRssiChoice->currentIndex(), 3);
    EXPECT_EQ(form->controls().securityChoice->currentIndex(), 1);
    refresh();
    EXPECT_EQ(counts(), "2/2/1");
    EXPECT_EQ(form->statusText(), "AP: 7 (2.4G:2 5G:2 6G:1) 非表示:2  14:03:27");
}

TEST_F(ScanWindowTest, TheAgeColumnShowsSecondsAndRowsNotHeardForThreeIntervalsAreGrey) {
    std::vector<BssFields> aps = sevenAps();
    constexpr uint64_t kSecond = 10'000'000;  // 100 ns units
    for (BssFields& a : aps) a.hostTimestamp = 100 * kSecond;
    aps[0].hostTimestamp = 95 * kSecond;  // Cafe: last heard 5 s before the read
    setAps(aps);
    service.clockNow = 100 * kSecond;
    start(1900, 720);
    refresh();
    // Rows of the combined list: 2.4 GHz title, Office, Cafe, Weak.
    const ApEntry& cafe = form->table().entry(form->table().allRows()[2].apIndex);
    ASSERT_EQ(cafe.ssid, "Cafe");
    EXPECT_EQ(cafe.lastSeen, std::chrono::milliseconds(5000));
    const ColumnLayout l =
        layoutColumns(form->controls().listPanels[0]->canvas().width(), form->columnVisibility(), form->metrics());
    ASSERT_GE(l.columnX[kColLastSeen], 0);
    EXPECT_LT(l.columnX[kColLastSeen], l.barX);
    // Interval 1 s: 5 s is more than three intervals, so Cafe's row is grey; Office's is not.
    EXPECT_TRUE(hasInk(l.columnX[kColSsid], l.columnX[kColVendor], 2, listcolor::kStaleText));
    EXPECT_TRUE(hasInk(l.columnX[kColSsid], l.columnX[kColVendor], 1, kBlack));
    EXPECT_TRUE(hasInk(l.columnX[kColLastSeen], l.barX, 1, kBlack));
    // Interval 2 s: 6 s allowed, Cafe is drawn as the others.
    form->controls().intervalChoice->setCurrentIndex(3);
    EXPECT_FALSE(hasInk(l.columnX[kColSsid], l.columnX[kColVendor], 2, listcolor::kStaleText));
    // A source without a clock gives no age: nothing is grey.
    service.clockNow.reset();
    form->controls().intervalChoice->setCurrentIndex(0);
    refresh();
    EXPECT_EQ(form->table().entry(form->table().allRows()[2].apIndex).lastSeen, std::nullopt);
    EXPECT_FALSE(hasInk(l.columnX[kColSsid], l.columnX[kColVendor], 2, listcolor::kStaleText));
}

TEST_F(ScanWindowTest, BandBoxesSwitchBetweenCombinedAndPerBandPanels) {
    start();
    refresh();
    ASSERT_TRUE(form->combinedMode());
    // Combined: title rows between the bands; entries follow in table order.
    const auto& rows = form->table().allRows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rowBack(0, rowTop(0)), kTitle24);
    EXPECT_EQ(rowBack(0, rowTop(4)), kTitle5);
    EXPECT_EQ(rowBack(0, rowTop(8)), kTitle6);

    form->controls().bandBoxes[1]->setChecked(false);
    EXPECT_FALSE(form->controls().allBandsBox->isChecked());
    EXPECT_FALSE(form->combinedMode());
    EXPECT_EQ(form->panelBand(0), 0);
    EXPECT_EQ(form->panelBand(1), 2);
    EXPECT_TRUE(form->controls().listPanels[1]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->controls().listPanels[2]->isVisibleTo(form.get()));
    EXPECT_EQ(form->controls().listPanels[0]->width(), form->controls().listPanels[1]->width());
    EXPECT_EQ(form->controls().listPanels[1]->canvas().pixel(2, 2), kTitle6);
    // Band boxes are stored only on close.
    EXPECT_EQ(ini("Settings", "Show5"), "<none>");

    form->controls().bandBoxes[0]->setChecked(false);
    form->controls().bandBoxes[2]->setChecked(false);
    EXPECT_FALSE(form->controls().listPanels[0]->isVisibleTo(form.get()));

    form->controls().allBandsBox->setChecked(true);
    EXPECT_TRUE(form->controls().bandBoxes[0]->isChecked() && form->controls().bandBoxes[1]->isChecked() &&
                form->controls().bandBoxes[2]->isChecked());
    EXPECT_TRUE(form->combinedMode());
    EXPECT_TRUE(form->controls().listPanels[0]->isVisibleTo(form.get()));
    EXPECT_GT(form->controls().listPanels[0]->width(), 1000);
    // Unchecking ALL changes no band box.
    form->controls().allBandsBox->setChecked(false);
    EXPECT_TRUE(form->combinedMode());
}

TEST_F(ScanWindowTest, BandPanelShowsTitleCountsAndEmptyText) {
    start();
    form->controls().bandBoxes[2]->setChecked(false);
    // Before any refresh every panel says "(検出なし)" in grey below its header.
    const ListMetrics& m = form->metrics();
    Canvas& c = form->controls().listPanels[0]->canvas();
    Rgb darkest = kWhite;
    for (int y = m.titleHeight + m.headerHeight + 6; y < m.titleHeight + m.headerHeight + 22; ++y)
        for (int x = 6; x < 60; ++x) {
            const Rgb p = c.pixel(x, y);
            if (p.r + p.g + p.b < darkest.r + darkest.g + darkest.b) darkest = p;
        }
    // Antialiased grey text: its darkest pixel is the text grey, give or take.
    EXPECT_NEAR(darkest.r, 144, 30);
    EXPECT_EQ(darkest.r, darkest.g);
    EXPECT_EQ(darkest.g, darkest.b);
    refresh();
    EXPECT_EQ(form->table().bandTitle(1), "3 AP (W52:1 W53:1 W56:0)");
    // The first entry row of the 2.4 GHz panel is Office (white), the second the
    // connected Cafe, which is also an alternate row: connected wins.
    const int top = m.titleHeight + m.headerHeight;
    EXPECT_EQ(rowBack(0, top), kWhite);
    EXPECT_EQ(rowBack(0, top + m.rowHeight), listcolor::kConnected);
    EXPECT_EQ(rowBack(1, top + m.rowHeight), listcolor::kAlternate);  // Guest, 5 GHz row 1
    // Row separators.
    EXPECT_EQ(c.pixel(3, top + m.rowHeight - 1), listcolor::kRowLine);
}

TEST_F(ScanWindowTest, SignalBarsAndCellsHaveTheirColours) {
    start(1900, 720);
    refresh();
    const ListMetrics& m = form->metrics();
    const ColumnLayout l =
        layoutColumns(form->controls().listPanels[0]->canvas().width(), form->columnVisibility(), form->metrics());
    Canvas& c = form->controls().listPanels[0]->canvas();
    auto barAt = [&](int row, int dx) { return c.pixel(l.barX + dx, rowTop(row) + m.rowHeight / 2); };
    // Row 1: Office 2.4 at quality 100: green over the whole bar, outline at both ends.
    EXPECT_EQ(barAt(1, 2), listcolor::kBarGood);
    EXPECT_EQ(barAt(1, l.barWidth - 2), listcolor::kBarGood);
    EXPECT_EQ(barAt(1, 0), listcolor::kBarOutline);
    EXPECT_EQ(barAt(1, l.barWidth - 1), listcolor::kBarOutline);
    // Row 2: Cafe at 60: orange to 60 %, grey after.
    EXPECT_EQ(barAt(2, 2), listcolor::kBarFair);
    EXPECT_EQ(barAt(2, l.barWidth * 60 / 100 - 1), listcolor::kBarFair);
    EXPECT_EQ(barAt(2, l.barWidth * 60 / 100 + 2), listcolor::kBarBack);
    // Row 3: Weak at 30: red.
    EXPECT_EQ(barAt(3, 2), listcolor::kBarPoor);
    // Cell colours: the BSSID is blue without grouping, red with it.
    EXPECT_TRUE(hasInk(l.columnX[2], l.columnX[3], 1, (Rgb{0, 0, 192})));
    EXPECT_TRUE(hasInk(l.columnX[0], l.columnX[1], 2, (Rgb{0, 128, 192})));  // "* Cafe", connected
    form->controls().groupingBox->setChecked(true);
    EXPECT_TRUE(hasInk(l.columnX[2], l.columnX[3], 1, (Rgb{192, 0, 0})));
    EXPECT_FALSE(hasInk(l.columnX[2], l.columnX[3], 1, (Rgb{0, 0, 192})));
    // The weak, open AP has problems: its diagnosis is red.
    EXPECT_TRUE(hasInk(l.columnX[21], l.columnX[22], 3, (Rgb{192, 0, 0})));
}

TEST_F(ScanWindowTest, ScrollingMovesTheFirstDrawnRowAndRangesFollowTheCount) {
    std::vector<BssFields> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(
            ap("AP" + std::to_string(i), Mac{0x02, 0, 0, 0, 1, static_cast<uint8_t>(i * 7)}, -30 - i, 2412, 90));
    setAps(many);
    start(1280, 480);
    refresh();
    QScrollBar* bar = form->controls().rowScrollBars[0];
    const int rows =
        visibleRows(form->controls().listPanels[0]->height(), form->metrics().headerHeight, form->metrics().rowHeight);
    // 40 entries and three title rows.
    EXPECT_EQ(bar->maximum(), 43 - rows);
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->pageStep(), rows - 1);
    // Scrolled by 5: the first drawn row is list row 5 (entry 4); a left click there selects AP4.
    bar->setValue(5);
    click(0, Qt::LeftButton, rowTop(0) + 3);
    ASSERT_EQ(form->targets().bssids().size(), 1u);
    EXPECT_EQ(form->table().entry(form->table().allRows()[5].apIndex).ssid, "AP4");
    EXPECT_EQ(form->targets().bssids()[0], form->table().entry(form->table().allRows()[5].apIndex).bssid.text());
    EXPECT_EQ(rowBack(0, rowTop(0)), listcolor::kMonitored);
    // The wheel over the list scrolls it.
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form->controls().listPanels[0], &wheel);
    EXPECT_GT(bar->value(), 5);
    // The range shrinks with the list and the value follows.
    bar->setValue(bar->maximum());
    setAps({ap("Solo", kLab, -50, 2412, 70)});
    refresh();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(bar->isEnabled());
}

TEST_F(ScanWindowTest, FontButtonsResizeRowsWithinLimitsAndStoreTheSize) {
    start();
    refresh();
    form->controls().fontSizeButtons[1]->click();
    EXPECT_EQ(form->fontSize(), 10);
    EXPECT_EQ(form->metrics().rowHeight, 24);
    EXPECT_EQ(ini("Settings", "FontSize"), "10");
    for (int i = 0; i < 10; ++i) form->controls().fontSizeButtons[1]->click();
    EXPECT_EQ(form->fontSize(), 16);
    EXPECT_EQ(form->metrics().rowHeight, 36);
    EXPECT_EQ(rowBack(0, rowTop(4)), kTitle5);  // rows laid out at the new height
    for (int i = 0; i < 12; ++i) form->controls().fontSizeButtons[0]->click();
    EXPECT_EQ(form->fontSize(), 6);
    EXPECT_EQ(form->metrics().rowHeight, 16);
    EXPECT_EQ(ini("Settings", "FontSize"), "6");
}

TEST_F(ScanWindowTest, ColumnMenuHidesAndShowsColumns) {
    start(1900, 720);
    refresh();
    EXPECT_EQ(form->controls().columnMenu->title().toStdString(), "表示列(&C)");
    ASSERT_EQ(form->controls().columnMenu->actions().size(), kListColumns + 2);
    EXPECT_EQ(form->controls().columnMenuItems[9]->text().toStdString(), "端末数");
    EXPECT_EQ(form->controls().showAllColumnsItem->text().toStdString(), "すべて表示");
    const int barBefore =
        layoutColumns(form->controls().listPanels[0]->canvas().width(), form->columnVisibility(), form->metrics()).barX;
    form->controls().columnMenuItems[0]->trigger();
    EXPECT_FALSE(form->columnVisibility()[0]);
    EXPECT_FALSE(form->controls().columnMenuItems[0]->isChecked());
    EXPECT_EQ(ini("Columns", "Col0"), "0");
    const ColumnLayout l =
        layoutColumns(form->controls().listPanels[0]->canvas().width(), form->columnVisibility(), form->metrics());
    EXPECT_EQ(l.barX, barBefore - 124);
    // The bar moved left with the columns.
    EXPECT_EQ(form->controls().listPanels[0]->canvas().pixel(l.barX + 2, rowTop(1) + form->metrics().rowHeight / 2),
              listcolor::kBarGood);
    form->controls().columnMenuItems[23]->trigger();
    EXPECT_EQ(ini("Columns", "Col23"), "0");
    form->controls().showAllColumnsItem->trigger();
    for (int c = 0; c < kListColumns; ++c) {
        EXPECT_TRUE(form->columnVisibility()[c]);
        EXPECT_TRUE(form->controls().columnMenuItems[c]->isChecked());
    }
    EXPECT_EQ(ini("Columns", "Col0"), "1");
    EXPECT_EQ(ini("Columns", "Col23"), "1");
}

TEST_F(ScanWindowTest, ClicksOnColumnTitlesSortTheListAndTheChoiceIsKept) {
    start(1900, 720);
    refresh();
    const auto ssidsShown = [&] {
        std::vector<std::string> out;
        for (const ListRow& r : form->table().allRows())
            if (!r.isTitle) out.push_back(form->table().entry(r.apIndex).ssid);
        return out;
    };
    // Strongest first by default, within each band.
    EXPECT_EQ(form->sortChoice(), kDefaultListSort);
    EXPECT_EQ(ssidsShown(), (std::vector<std::string>{"Office", "Cafe", "Weak", "Office", "Guest", "Lab", "Six"}));
    const auto clickTitle = [&](int column, int panel = 0, int headerTop = 0) {
        const ColumnLayout l =
            layoutColumns(form->controls().listPanels[panel]->width(), form->columnVisibility(), form->metrics());
        QTest::mousePress(form->controls().listPanels[panel], Qt::LeftButton, {},
                          QPoint(l.columnX[column] + 3, headerTop + form->metrics().headerHeight / 2));
    };
    clickTitle(kColSsid);
    EXPECT_EQ(form->sortChoice(), (ListSortChoice{kColSsid, false}));
    EXPECT_EQ(ssidsShown(), (std::vector<std::string>{"Cafe", "Office", "Weak", "Guest", "Lab", "Office", "Six"}));
    EXPECT_EQ(ini("Settings", "SortColumn"), "0");
    EXPECT_EQ(ini("Settings", "SortDescending"), "0");
    clickTitle(kColSsid);
    EXPECT_EQ(ssidsShown(), (std::vector<std::string>{"Weak", "Office", "Cafe", "Office", "Lab", "Guest", "Six"}));
    EXPECT_EQ(ini("Settings", "SortDescending"), "1");
    // The order holds across refreshes and the monitor click still finds its row.
    refresh();
    EXPECT_EQ(ssidsShown(), (std::vector<std::string>{"Weak", "Office", "Cafe", "Office", "Lab", "Guest", "Six"}));
    click(0, Qt::LeftButton, rowTop(1) + 4);
    ASSERT_EQ(form->targets().bssids().size(), 1u);
    EXPECT_EQ(form->targets().bssids()[0], "33:33:33:33:33:33");

    // Band panels sort the same way and their titles take clicks too.
    form->controls().bandBoxes[2]->setChecked(false);
    clickTitle(kColChannel, 1, form->metrics().titleHeight);
    EXPECT_EQ(form->sortChoice(), (ListSortChoice{kColChannel, false}));
    const auto& five = form->table().bandIndex()[1];
    ASSERT_EQ(five.size(), 3u);
    EXPECT_EQ(form->table().entry(five[0]).channel, 36);
    EXPECT_EQ(form->table().entry(five[2]).channel, 149);

    // A new window starts with the kept choice.
    form->shutDown();
    form.reset();
    start(1900, 720);
    refresh();
    EXPECT_EQ(form->sortChoice(), (ListSortChoice{kColChannel, false}));
}

TEST_F(ScanWindowTest, LeftClicksToggleMonitorTargetsAndFeedTheMonitor) {
    start();
    refresh();
    hub.calls.clear();
    // Row 1 of the combined list: Office 2.4 GHz.
    click(0, Qt::LeftButton, rowTop(1) + 4);
    ASSERT_EQ(form->targets().bssids().size(), 1u);
    EXPECT_EQ(form->targets().bssids()[0], "AA:BB:CC:00:00:10");
    EXPECT_EQ(ini("Monitor", "List"), "AA:BB:CC:00:00:10");
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"showMonitor", "refreshTargets 1"}));
    ASSERT_EQ(hub.lastTargets.size(), 1u);
    EXPECT_TRUE(hub.lastTargets[0].inRange);
    EXPECT_EQ(hub.lastTargets[0].rssi, -40);
    EXPECT_EQ(rowBack(0, rowTop(1)), listcolor::kMonitored);
    // The connected Cafe becomes a target too: the monitor colour wins.
    click(0, Qt::LeftButton, rowTop(2) + 4);
    EXPECT_EQ(rowBack(0, rowTop(2)), listcolor::kMonitored);
    // Title rows, the header and the space below the rows do nothing.
    click(0, Qt::LeftButton, rowTop(0) + 4);
    QTest::mousePress(form->controls().listPanels[0], Qt::LeftButton, {}, QPoint(2, 3));  // left of the first title
    click(0, Qt::LeftButton, rowTop(12) + 4);
    EXPECT_EQ(form->targets().bssids().size(), 2u);
    // Clicking again drops the target; with none left the monitor hides.
    click(0, Qt::LeftButton, rowTop(2) + 4);
    hub.calls.clear();
    click(0, Qt::LeftButton, rowTop(1) + 4);
    EXPECT_EQ(form->targets().bssids().size(), 0u);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"clearTargetsAndHide"}));
    EXPECT_EQ(ini("Monitor", "List"), "");
    EXPECT_EQ(rowBack(0, rowTop(1)), kWhite);
}

TEST_F(ScanWindowTest, RightClicksOpenTheIeDetailOrTheGroup) {
    start();
    refresh();
    click(0, Qt::RightButton, rowTop(5) + 4);  // Office 5 GHz
    EXPECT_EQ(hub.calls.back(), "showIeDetail Office AA:BB:CC:00:00:11 36 5G 11n");
    click(0, Qt::MiddleButton, rowTop(5) + 4);
    EXPECT_EQ(hub.calls.back(), "showIeDetail Office AA:BB:CC:00:00:11 36 5G 11n");
    form->controls().groupingBox->setChecked(true);
    click(0, Qt::RightButton, rowTop(5) + 4);
    EXPECT_EQ(hub.calls.back(), "showGroup AA:BB:CC:00:00:11 2");
    ASSERT_EQ(hub.lastGroup.size(), 2u);
    EXPECT_EQ(hub.lastGroup[1].bssid, "AA:BB:CC:00:00:12");
    EXPECT_EQ(form->targets().bssids().size(), 0u);
    // Per-band panels: the 6 GHz panel is the third one.
    form->controls().groupingBox->setChecked(false);
    form->controls().bandBoxes[1]->setChecked(false);
    const ListMetrics& m = form->metrics();
    click(1, Qt::RightButton, m.titleHeight + m.headerHeight + 2);
    EXPECT_EQ(hub.calls.back(), "showIeDetail Six 22:22:22:22:22:22 1 6G 11n");
    const size_t n = hub.calls.size();
    click(1, Qt::RightButton, m.titleHeight + 2);  // header
    EXPECT_EQ(hub.calls.size(), n);
}

TEST_F(ScanWindowTest, SelectAllDeselectAllAndMonitorCallbacks) {
    start();
    refresh();
    form->controls().filterTextField->setText("Office");
    form->controls().selectAllButton->click();
    EXPECT_EQ(form->statusText(), "全選択: 2件を追加 (計2件)");
    form->controls().filterTextField->setText("");
    hub.calls.clear();
    form->removeTarget("aa:bb:cc:00:00:10");
    EXPECT_EQ(form->targets().bssids().size(), 1u);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"showMonitor", "refreshTargets 1", "refreshTargets 1"}));
    form->removeTarget("00:00:00:00:00:00");
    EXPECT_EQ(form->targets().bssids().size(), 1u);
    form->controls().deselectAllButton->click();
    EXPECT_EQ(form->statusText(), "全解除しました");
    EXPECT_EQ(hub.calls.back(), "clearTargetsAndHide");
    form->controls().deselectAllButton->click();
    EXPECT_EQ(form->statusText(), "モニタ対象はありません");
    hub.calls.clear();
    form->controls().monitorButton->click();
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"showMonitor"}));
    form->controls().liveViewButton->click();
    form->controls().adapterInfoButton->click();
    EXPECT_EQ(hub.calls.back(), "showAdapter");
    EXPECT_TRUE(hub.called("showLiveView"));
    form->controls().surveyButton->click();
    EXPECT_EQ(hub.calls.back(), "showSurvey");
}

// After each scan the adapter's survey counters are read and the busy share
// per channel goes to the channel view with its APs.
TEST_F(ScanWindowTest, ChannelViewGetsTheBusySharePerChannel) {
    start();
    const auto survey = [&](uint64_t active, uint64_t busy) {
        service.queries[WlanOpcode::ChannelSurvey] =
            layout::encodeChannelSurvey({{5180, -95, active, busy, std::nullopt, std::nullopt, true}});
    };
    survey(1000, 100);
    refresh();
    form->controls().channelViewButton->click();
    ASSERT_EQ(hub.lastChannelBusy.size(), 1u);
    EXPECT_FALSE(hub.lastChannelBusy[0].busyRatio);  // one survey: no interval yet
    survey(1200, 150);
    refresh();
    ASSERT_EQ(hub.lastChannelBusy.size(), 1u);
    EXPECT_EQ(hub.lastChannelBusy[0].freqMhz, 5180u);
    EXPECT_DOUBLE_EQ(hub.lastChannelBusy[0].busyRatio.value_or(-1), 0.25);
    EXPECT_EQ(hub.lastChannelBusy[0].noiseDbm, -95);
}

TEST_F(ScanWindowTest, ChannelViewFollowsTheShownListAndAddsTargets) {
    start();
    refresh();
    EXPECT_EQ(form->controls().channelViewButton->text().toStdString(), "チャネル図");
    EXPECT_FALSE(hub.called("setShownAps"));  // nothing is fed before the view is opened
    hub.calls.clear();
    form->controls().channelViewButton->click();
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"setShownAps 7", "showChannelView"}));
    form->controls().filterTextField->setText("office");
    ASSERT_EQ(hub.lastShownAps.size(), 2u);
    EXPECT_EQ(hub.lastShownAps[0].bssid, "AA:BB:CC:00:00:10");
    EXPECT_EQ(hub.lastShownAps[1].ssid, "Office");
    form->controls().filterTextField->setText("");
    form->controls().groupingBox->setChecked(true);  // Guest is grouped under Office 5 GHz
    EXPECT_EQ(hub.lastShownAps.size(), 6u);
    hub.calls.clear();
    refresh();
    EXPECT_TRUE(hub.called("setShownAps 6"));

    hub.calls.clear();
    form->addTarget("AA:BB:CC:00:00:11");
    EXPECT_EQ(form->targets().bssids(), (std::vector<std::string>{"AA:BB:CC:00:00:11"}));
    EXPECT_EQ(ini("Monitor", "List"), "AA:BB:CC:00:00:11");
    EXPECT_TRUE(hub.called("showMonitor"));
    hub.calls.clear();
    form->addTarget("aa:bb:cc:00:00:11");  // already followed
    EXPECT_EQ(form->targets().bssids().size(), 1u);
    EXPECT_TRUE(hub.calls.empty());
}

TEST_F(ScanWindowTest, Wifi7LinksAreCountedAndGroupedByDevice) {
    const Mac mld{0x02, 0x09, 0x5B, 0x70, 0x80, 0x90};
    std::vector<BssFields> aps = sevenAps();
    aps.push_back(ap("Seven", {0x00, 0x09, 0x5B, 0x70, 0x80, 0x90}, -48, 2437, 90));
    aps.back().ies = IeBuilder().multiLink(mld, 0).bytes();
    aps.push_back(ap("Seven", {0x00, 0x09, 0x5B, 0x70, 0x80, 0x9C}, -52, 5955, 88));
    aps.back().ies = IeBuilder().multiLink(mld, 2).bytes();
    setAps(aps);
    start();
    refresh();
    EXPECT_EQ(counts(), "4/3/2");
    std::vector<int32_t> links;
    for (int i = 0; i < static_cast<int>(form->table().apList().size()); ++i)
        links.push_back(form->table().linkCount(i));
    // Sorted: Office 2.4 (-40), Office 5, Seven 2.4 (-48), Guest, Seven 6 (-52), Six, Lab, Cafe, Weak.
    EXPECT_EQ(links, (std::vector<int32_t>{0, 0, 2, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(form->controls().groupDevicesBox->text().toStdString(), "機器単位");
    form->controls().groupDevicesBox->setChecked(true);
    EXPECT_EQ(ini("Filter", "GroupDevice"), "1");
    EXPECT_EQ(counts(), "4/3/2");  // only while grouping
    form->controls().groupingBox->setChecked(true);
    EXPECT_EQ(counts(), "4/2/1");  // the 6 GHz link stands under the 2.4 GHz one
    const std::vector<GroupMember> members = form->table().groupMembers(2);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1].band, Band::Ghz6);
    form->controls().groupDevicesBox->setChecked(false);
    EXPECT_EQ(ini("Filter", "GroupDevice"), "0");
    EXPECT_EQ(counts(), "4/2/2");
}

TEST_F(ScanWindowTest, DiagnosticReportNeedsAScan) {
    start();
    form->controls().reportButton->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "APを取得してから実行してください。");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Information);
    EXPECT_FALSE(hub.called("showReport"));
    refresh();
    form->controls().reportButton->click();
    EXPECT_EQ(hub.calls.back(), "showReport 7");
    // The whole table in its stored order, whatever the filter shows.
    EXPECT_EQ(hub.lastReport[3].ssid, "Six");
    EXPECT_EQ(hub.lastReport[6].ssid, "Weak");
    // The list names the makers from the table start-up loaded.
    EXPECT_EQ(form->table().entry(0).vendor, "Office maker");
    EXPECT_EQ(form->table().entry(3).vendor, "");
    form->controls().filterTextField->setText(QStringLiteral("Office"));
    form->controls().reportButton->click();
    EXPECT_EQ(hub.calls.back(), "showReport 7");
    // After "一覧クリア" there is nothing to report again.
    form->controls().clearListButton->click();
    form->controls().reportButton->click();
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(ScanWindowTest, RescanReportsTheRequest) {
    start();
    form->controls().rescanButton->click();
    EXPECT_EQ(form->statusText(), "再スキャンを要求しました (数秒後に結果更新)");
    service.scanStatus = WlanError::AccessDenied;
    form->controls().rescanButton->click();
    EXPECT_EQ(form->statusText(), "再スキャン要求に失敗しました");
}

std::vector<std::string> fileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(ScanWindowTest, CsvLogAppendsEverySuccessfulRefresh) {
    start();
    refresh();
    EXPECT_FALSE(QDir(dir.filePath("LOG")).exists() && !QDir(dir.filePath("LOG")).isEmpty());
    form->controls().csvLogBox->setChecked(true);
    EXPECT_EQ(ini("Settings", "CsvLog"), "1");
    EXPECT_EQ(form->csvLog().csvStamp(), "20261212-140327");
    const std::string path = form->csvLog().filePath();
    EXPECT_EQ(path, dir.filePath("LOG/Nimbrela_20261212-140327.csv").toStdString());
    refresh();
    refresh();
    auto lines = fileLines(path);
    ASSERT_EQ(lines.size(), 15u);  // one header, two scans of seven
    EXPECT_EQ(lines[0].rfind("DateTime,SSID,Vendor,BSSID,", 0), 0u);
    EXPECT_EQ(lines[1].rfind("2026/12/12 14:03:27,Office,", 0), 0u);
    // A failed scan writes nothing; unchecking stops the writes.
    service.bssListStatus = WlanError::AccessDenied;
    refresh();
    EXPECT_EQ(fileLines(path).size(), 15u);
    service.bssListStatus = WlanError::None;
    form->controls().csvLogBox->setChecked(false);
    EXPECT_EQ(ini("Settings", "CsvLog"), "0");
    refresh();
    EXPECT_EQ(fileLines(path).size(), 15u);
}

TEST_F(ScanWindowTest, ALogTheDiskCannotTakeIsSaidOnTheStatusLineUntilWritingWorksAgain) {
    bool diskFull = false;
    logWrite = [&diskFull](int fd, const void* data, size_t size) -> ssize_t {
        if (!diskFull) return ::write(fd, data, size);
        errno = ENOSPC;
        return -1;
    };
    start();
    form->controls().csvLogBox->setChecked(true);
    refresh();
    const std::string path = form->csvLog().filePath();
    EXPECT_EQ(form->statusText(), "AP: 7 (2.4G:3 5G:3 6G:1)  14:03:27");
    diskFull = true;
    refresh();
    EXPECT_EQ(form->statusText(), "CSVログを書き込めません: ディスクの空きがありません  14:03:27");
    // Shown whole, or shortened with the whole line as its tooltip.
    EXPECT_TRUE(form->controls().statusLabel->text().toStdString() == form->statusText() ||
                form->controls().statusLabel->toolTip().toStdString() == form->statusText());
    refresh();  // still failing: the reason stays where the scan's line was
    EXPECT_EQ(form->statusText(), "CSVログを書き込めません: ディスクの空きがありません  14:03:27");
    EXPECT_TRUE(form->controls().csvLogBox->isChecked());  // the next scan tries again
    EXPECT_EQ(fileLines(path).size(), 8u);
    diskFull = false;
    refresh();
    EXPECT_EQ(form->statusText(), "CSVログの書き込みを再開しました  14:03:27");
    EXPECT_EQ(fileLines(path).size(), 15u);
    refresh();
    EXPECT_EQ(form->statusText(), "AP: 7 (2.4G:3 5G:3 6G:1)  14:03:27");
}

TEST_F(ScanWindowTest, ClearCacheDialogPaths) {
    launcher.available = {"nmcli", "xterm"};
    start();
    refresh();
    // Cancel: nothing happens.
    dialogs.answers = {MessageAnswer::Cancel};
    form->controls().clearCacheButton->click();
    EXPECT_EQ(form->table().apList().size(), 7u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "BSSIDキャッシュ消去");
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNoCancel);
    // No: the simple clear empties the list and asks for a scan.
    size_t scans = service.scannedGuids.size();
    dialogs.answers = {MessageAnswer::No};
    form->controls().clearCacheButton->click();
    EXPECT_EQ(form->table().apList().size(), 0u);
    EXPECT_EQ(form->table().bandCount()[0], 0);
    EXPECT_EQ(service.scannedGuids.size(), scans + 1);
    EXPECT_EQ(form->statusText(), "簡易クリア実施: 内部リスト破棄+再スキャン  14:03:27");
    EXPECT_EQ(rowBack(0, rowTop(1)), kTitle5);  // redrawn: only the title rows are left
    // Yes, then No at the final confirmation: simple clear only.
    refresh();
    dialogs.answers = {MessageAnswer::Yes, MessageAnswer::No};
    form->controls().clearCacheButton->click();
    EXPECT_EQ(form->table().apList().size(), 0u);
    EXPECT_EQ(form->statusText(), "簡易クリアのみ実施 (完全クリアは中止)");
    EXPECT_TRUE(launcher.started.empty());
    // Yes twice: the full clear starts in a terminal.
    dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    form->controls().clearCacheButton->click();
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0][0], "xterm");
    EXPECT_EQ(form->statusText(), "完全クリア実行 (Wi-Fi無線+NetworkManager再起動)  14:03:27");
    // The scan cycle state is untouched.
    EXPECT_FALSE(form->controls().scanTimer->isActive());
}

TEST_F(ScanWindowTest, DeleteProfileDialogPathsPassTheNameAsOneArgument) {
    launcher.available = {"nmcli", "x-terminal-emulator"};
    start();
    dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    form->controls().deleteProfileButton->click();
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(form->statusText(), "全プロファイル削除を実行しました");
    // A name with spaces, quotes and shell characters stays one argument.
    const std::string name = " Home AP\"; rm -rf ~ & ";
    dialogs.answers = {MessageAnswer::No};
    dialogs.inputs = {name};
    form->controls().deleteProfileButton->click();
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[1].back(), name);
    EXPECT_EQ(form->statusText(), "プロファイル [" + name + "] の削除を実行しました");
    // Cancelling the input box starts nothing and leaves the status.
    dialogs.answers = {MessageAnswer::No};
    dialogs.inputs = {std::nullopt};
    form->controls().deleteProfileButton->click();
    EXPECT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(form->statusText(), "プロファイル [" + name + "] の削除を実行しました");
    // Without nmcli the user is told so.
    launcher.available = {"x-terminal-emulator"};
    dialogs.shown.clear();
    form->controls().deleteProfileButton->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, std::string(kNoNmcliText));
    EXPECT_EQ(launcher.started.size(), 2u);
}

TEST_F(ScanWindowTest, CloseStoresTheSettingsAndClosesTheOtherWindows) {
    start();
    form->controls().intervalChoice->setCurrentIndex(3);
    form->controls().bandBoxes[1]->setChecked(false);
    form->controls().fontSizeButtons[1]->click();
    form->controls().columnMenuItems[4]->trigger();
    form->controls().startButton->click();
    form->close();
    EXPECT_FALSE(form->controls().scanTimer->isActive());
    EXPECT_EQ(ini("Settings", "IntervalIndex"), "3");
    EXPECT_EQ(ini("Settings", "CsvLog"), "0");
    EXPECT_EQ(ini("Settings", "Show24"), "1");
    EXPECT_EQ(ini("Settings", "Show5"), "0");
    EXPECT_EQ(ini("Settings", "Show6"), "1");
    EXPECT_EQ(ini("Settings", "FontSize"), "10");
    EXPECT_EQ(ini("Columns", "Col4"), "0");
    EXPECT_EQ(ini("Columns", "Col22"), "1");
    EXPECT_EQ(hub.calls.back(), "closeAll");
}

TEST_F(ScanWindowTest, ANarrowListScrollsSideways) {
    start(1280, 720);
    refresh();
    form->resize(1000, 600);
    Surface* panel = form->controls().listPanels[0];
    QScrollBar* bar = form->controls().sideScrollBars[0];
    ASSERT_FALSE(bar->isHidden());
    EXPECT_TRUE(panel->scrollsSideways());
    EXPECT_EQ(bar->maximum(), columnsWidth(form->columnVisibility(), form->metrics()) - panel->width());
    EXPECT_EQ(bar->y(), panel->y() + panel->height());  // under the list, not over it
    // Scrolled: the header's texts move left with the columns (the second
    // column's title stays on the panel; the first one's leaves it).
    auto secondTitleX = [&] {
        for (const Canvas::DrawnText& t : panel->shownCanvas().drawnTexts())
            if (t.text == kApColumns[kListOrder[1]].title) return t.box.x();
        return -1000;
    };
    const int before = secondTitleX();
    ASSERT_GT(before, 50);
    bar->setValue(50);
    EXPECT_EQ(secondTitleX(), before - 50);
}

TEST_F(ScanWindowTest, ResizeLaysThePanelsOutAgain) {
    start(1280, 720);
    refresh();
    const int w = form->controls().listPanels[0]->width();
    form->resize(1000, 600);
    EXPECT_LT(form->controls().listPanels[0]->width(), w);
    EXPECT_EQ(form->controls().rowScrollBars[0]->x(),
              form->controls().listPanels[0]->x() + form->controls().listPanels[0]->width());
    EXPECT_EQ(form->controls().listPanels[0]->canvas().width(), form->controls().listPanels[0]->width());
    EXPECT_EQ(rowBack(0, rowTop(0)), kTitle24);  // redrawn at the new size
}

}  // namespace
}  // namespace nimbrela
