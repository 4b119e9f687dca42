// The monitor window in the running program: the window hub creates it at the
// scan window's first feed, it follows the targets chosen in the scan window
// scan after scan while hidden, and its commands reach the scan window.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "app/ProgramWindows.h"
#include "monitor/MonitorWindow.h"
#include "scan/ScanWindow.h"
#include "common/IniSettingsStore.h"
#include "support/FakeDialogs.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using layout::BssFields;
using layout::Mac;

constexpr Mac kOffice{0xAA, 0xBB, 0xCC, 0, 0, 0x10};
constexpr Mac kLab{0xAA, 0xBB, 0xCC, 0, 0, 0x11};

BssFields ap(const std::string& ssid, Mac bssid, int rssi, uint32_t freqMhz) {
    BssFields f;
    f.ssid.assign(ssid.begin(), ssid.end());
    f.bssid = bssid;
    f.rssiDbm = rssi;
    f.linkQuality = 80;
    f.centerFrequencyKhz = freqMhz * 1000;
    f.phyType = layout::kPhyHt;
    return f;
}

class MonitorInProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        windows.setServices(WindowServices{nullptr, nullptr, &store, &logs, &clock});
        layout::InterfaceFields iface;
        iface.guid = Guid{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        iface.description = u"Test adapter";
        iface.state = layout::kStateConnected;
        service.interfaces = layout::encodeInterfaceList({iface});
        setAps(true);
    }
    void TearDown() override {
        windows.closeAll();
        form.reset();
    }
    void setAps(bool withLab) {
        std::vector<BssFields> aps{ap("Office", kOffice, -45, 5180)};
        if (withLab) aps.push_back(ap("Lab", kLab, -60, 2437));
        service.bssList = layout::encodeBssList(aps);
    }
    void writeIni(const std::string& text) {
        std::ofstream(dir.filePath("Nimbrela.ini").toStdString(), std::ios::binary) << text;
    }
    void start() {
        client = std::make_unique<WlanClient>(service);
        form = std::make_unique<ScanWindow>(
            ScanWindowServices{*client, store, logs, windows, dialogs, launcher, clock, ""});
        windows.setScanWindow(form.get());
        form->startUp();
    }
    MonitorWindow& monitor() {
        auto* f = dynamic_cast<MonitorWindow*>(&windows.monitorWindow());
        EXPECT_NE(f, nullptr);
        return *f;
    }

    QTemporaryDir dir;
    IniSettingsStore store{dir.filePath("Nimbrela.ini").toStdString()};
    const LogFolder logs{dir.filePath("LOG").toStdString()};
    const SystemClock clock{};
    FakeWlanService service;
    std::unique_ptr<WlanClient> client;
    ProgramWindows windows;
    FakeDialogs dialogs;
    FakeLauncher launcher;
    std::unique_ptr<ScanWindow> form;
};

TEST_F(MonitorInProgram, FollowsTheTargetsWhileHiddenAndReachesBackToTheScanWindow) {
    writeIni("[Monitor]\r\nList=AA:BB:CC:00:00:10,aa:bb:cc:00:00:11\r\nMonLog=1\r\nGraphMode=2\r\n");
    start();
    MonitorWindow& m = monitor();
    EXPECT_FALSE(m.isVisible());  // created by the first feed, hidden
    EXPECT_EQ(m.windowTitle().toStdString(), "Nimbrela - モニタ");
    EXPECT_EQ(m.controls().graphModeChoice->currentIndex(), kChannelOccupancy);
    // The start-up refresh comes before the target list is loaded.
    const size_t started = m.monitorSlots().slot(0).rssiHistory.size();

    form->onScanTimeout();
    ASSERT_EQ(m.monitorSlots().targetCount(), 2);
    EXPECT_EQ(m.monitorSlots().slot(0).rssiHistory.size(), started + 1);
    EXPECT_TRUE(m.monitorSlots().slot(0).inRange);
    EXPECT_EQ(m.monitorSlots().slot(0).ch, 36);
    EXPECT_EQ(m.monitorSlots().slot(1).bssid, "aa:bb:cc:00:00:11");  // as stored, matched without case
    EXPECT_TRUE(m.monitorSlots().slot(1).inRange);

    setAps(false);
    form->onScanTimeout();
    setAps(true);
    form->onScanTimeout();
    const auto& lines = m.eventList().lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("aa:bb:cc:00:00:11  圏外検出 (累計1回)"), std::string::npos);
    EXPECT_NE(lines.back().find("aa:bb:cc:00:00:11  圏内復帰"), std::string::npos);

    // The log of this run holds a header and two rows per update.
    const QDir logDir(dir.filePath("LOG"));
    const QStringList files = logDir.entryList({"Nimbrela_Monitor_*.csv"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    std::ifstream in(logDir.filePath(files[0]).toStdString(), std::ios::binary);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "DateTime,SSID,BSSID,CH,RSSI(dBm),Status\r");

    // A press on the first target row drops it in the scan window, whose list shifts.
    m.onTargetListPressed(MouseButton::Left, 20, 18 + 5);
    ASSERT_EQ(form->targets().bssids().size(), 1u);
    EXPECT_EQ(form->targets().bssids()[0], "aa:bb:cc:00:00:11");
    EXPECT_EQ(m.monitorSlots().targetCount(), 1);
    EXPECT_EQ(m.monitorSlots().slot(0).bssid, "aa:bb:cc:00:00:11");
    EXPECT_TRUE(m.isVisible());  // a change that leaves targets shows the window

    m.controls().clearAllButton->click();
    EXPECT_EQ(form->targets().bssids().size(), 0u);
    EXPECT_EQ(m.monitorSlots().targetCount(), 0);
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(&windows.monitorWindow(), &m);  // one window for the whole run
}

// The demo environment's APs that leave, return, move channel and change
// width show every kind of event in the monitor.
TEST(MonitorWithDemo, ShowsLossesReturnsChannelMovesAndWidthChanges) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::ofstream(dir.filePath("Nimbrela.ini").toStdString(), std::ios::binary)
        << "[Monitor]\r\nList=00:14:6C:00:00:42,C8:3A:35:10:20:30,78:8A:20:12:34:56,24:DE:C6:99:AA:B8,"
           "FC:EC:DA:21:43:6D\r\n";
    DemoService service(1);
    WlanClient client(service);
    IniSettingsStore store(dir.filePath("Nimbrela.ini").toStdString());
    const LogFolder logs(dir.filePath("LOG").toStdString());
    const SystemClock clock{};
    ProgramWindows windows;
    windows.setServices(WindowServices{nullptr, nullptr, &store, &logs, &clock});
    FakeDialogs dialogs;
    FakeLauncher launcher;
    {
        ScanWindow form(ScanWindowServices{client, store, logs, windows, dialogs, launcher, clock, ""});
        windows.setScanWindow(&form);
        form.startUp();
        for (int i = 0; i < 30; ++i) form.onScanTimeout();
        auto* m = dynamic_cast<MonitorWindow*>(&windows.monitorWindow());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->monitorSlots().targetCount(), 5);
        std::string all;
        for (const auto& l : m->eventList().lines()) all += l + "\n";
        for (const char* kind : {"圏外検出 (累計1回)", "圏内復帰", "ch移動 ", "MHz"})
            EXPECT_NE(all.find(kind), std::string::npos) << kind << " in\n" << all;
        windows.closeAll();
    }
}

}  // namespace
}  // namespace nimbrela
