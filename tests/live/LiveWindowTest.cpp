// The live connection window on Qt's offscreen platform: controls, the
// timer's life, status text, graph pixels, the roaming-test buttons and the
// CSV save with its messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>

#include <QComboBox>
#include <cmath>
#include <utility>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/ProgramWindows.h"
#include "live/LiveWindow.h"
#include "live/RealtimeGraphs.h"
#include "ui/Canvas.h"
#include "ui/Fonts.h"
#include "support/FakeDialogs.h"
#include "ui/Geometry.h"
#include "ui/Surface.h"
#include "common/LogFolder.h"
#include "support/TempFolder.h"
#include "support/WallTimeAt.h"
#include "wlan/WlanClient.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;

// Exact colours the pixel checks compare against: the graph frame, the grid lines, blue for the
// RSSI and receive-rate curves and texts, and green for the send rate.
constexpr Rgb kFrame{216, 216, 216};
constexpr Rgb kGrid{239, 239, 239};
constexpr Rgb kBlue{0, 0, 192};
constexpr Rgb kGreen{0, 128, 0};

std::string text(const QLabel* label) { return label->text().toStdString(); }

// Only the last BSSID byte varies, so each test can tell two access points apart by it alone.
layout::ConnectionFields association(uint8_t last, uint32_t quality, uint32_t rxKbps, uint32_t txKbps) {
    layout::ConnectionFields c;
    c.bssid = {0x12, 0x34, 0x56, 0x78, 0x9A, last};
    c.signalQuality = quality;
    c.rxRateKbps = rxKbps;
    c.txRateKbps = txKbps;
    return c;
}

class LiveWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so service_ exists before client_ is made from it
    // and dir_ before logs_. The fake's interface list, connection and statistics replies are all
    // filled in before the window is created.
    LiveWindowTest() : client_(service_) {
        service_.interfaces = layout::encodeInterfaceList(
            {{Guid{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, u"wlan0", layout::kStateConnected}});
        // The default association: BSSID ending 0xBC, quality 84, 866.7 Mbps receive and 6 Mbps
        // send, the values the opening status text is checked against.
        connect(0xBC, 84, 866700, 6000);
        // Only the two unicast frame counts are set; the other counters stay unset and are
        // expected as "-" in the status lines.
        layout::StatisticsFields stats;
        stats.unicast.transmittedFrames = 1500;
        stats.unicast.receivedFrames = 2345678;
        service_.queries[WlanOpcode::Statistics] = layout::encodeStatistics(stats);
        // A fixed wall time of 09:05:07 makes the time stamps in the roam list and the CSV file
        // names predictable; each tick adds to it.
        clock_.setWallTime(wallTimeAt(2026, 12, 12, 9, 5, 7));
        form_ = std::make_unique<LiveWindow>(client_, dialogs_, clock_, logs_);
    }
    void connect(uint8_t last, uint32_t quality, uint32_t rxKbps, uint32_t txKbps) {
        service_.queries[WlanOpcode::CurrentConnection] =
            layout::encodeConnection(association(last, quality, rxKbps, txKbps));
    }
    // Without a CurrentConnection reply the service reports no association, which the window shows
    // as not connected.
    void disconnect() { service_.queries.erase(WlanOpcode::CurrentConnection); }
    // Advances the fake clock first and then calls the poll handler directly, so tests never wait
    // for the real timer; the default step is one second.
    void tick(double seconds = 1.0) {
        clock_.advance(std::chrono::duration<double>(seconds));
        form_->onPollTimeout();
    }

    FakeWlanService service_;
    WlanClient client_;
    FakeDialogs dialogs_;
    FakeClock clock_;
    TempFolder dir_;
    const LogFolder logs_{dir_.logDir()};
    std::unique_ptr<LiveWindow> form_;
};

// The window is created hidden, with the 1-second interval and automatic rate scale selected, and
// only showing it starts the timer and the first poll.
TEST_F(LiveWindowTest, OpensPollingWithDefaultChoices) {
    LiveWindow& f = *form_;
    EXPECT_EQ(f.windowTitle().toStdString(), "リアルタイム接続情報");
    ASSERT_EQ(f.controls().intervalChoice->count(), 4);
    EXPECT_EQ(f.controls().intervalChoice->currentText().toStdString(), "1秒");
    ASSERT_EQ(f.controls().rateScaleChoice->count(), 9);
    EXPECT_EQ(f.controls().rateScaleChoice->itemText(8).toStdString(), "2400 Mbps");
    EXPECT_EQ(f.controls().rateScaleChoice->currentText().toStdString(), "自動");
    EXPECT_FALSE(f.controls().pollTimer.isActive()) << "no polling before the window is shown";

    f.showLiveView();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.controls().pollTimer.isActive());
    EXPECT_EQ(f.controls().pollTimer.interval(), 1000);
    // Quality 84 is shown as 84% with an estimated RSSI of -58 dBm; the pairs in these tests (84 →
    // -58, 70 → -65, 96 → -52) all fit quality / 2 − 100. 866700 kbps prints as 866.7 Mbps, 1500
    // frames as 1.5K and 2345678 as 2.3M.
    EXPECT_EQ(text(f.controls().statusBox),
              "接続中\nBSSID: 12:34:56:78:9A:BC   信号品質: 84%\nRSSI(概算): -58 dBm\n"
              "受信: 866.7 Mbps   送信: 6.0 Mbps\n[累積統計] 送信F: 1.5K  再送: -  送信失敗: -\n"
              "[累積統計] 受信F: 2.3M  リプレイ: -  復号失敗: -");
    // Showing the window lists the current association as the first history line, stamped with the
    // fixed wall time.
    ASSERT_EQ(f.controls().roamHistory->count(), 1);
    EXPECT_EQ(f.controls().roamHistory->item(0)->text().toStdString(), "09:05:07 接続 12:34:56:78:9A:BC -58dBm");
    EXPECT_EQ(text(f.controls().roamStats), "試験停止中");
    EXPECT_EQ(f.controls().roamTestButton->text().toStdString(), "ローミング試験 開始");
}

// A roam from BC to BD is made while the window is open; closing must stop the timer, and
// reopening keeps the user's choices but starts a new session.
TEST_F(LiveWindowTest, CloseBoxHidesAndStopsPollingAndReopeningStartsAfresh) {
    LiveWindow& f = *form_;
    f.showLiveView();
    // Index 0 is the 200 ms interval; scale index 3 is only checked to survive the close.
    f.controls().intervalChoice->setCurrentIndex(0);
    f.controls().rateScaleChoice->setCurrentIndex(3);
    tick();
    connect(0xBD, 60, 100000, 100000);
    tick();
    EXPECT_EQ(f.session().roamCount(), 1);

    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.controls().pollTimer.isActive());

    f.showLiveView();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.controls().pollTimer.isActive());
    EXPECT_EQ(f.controls().pollTimer.interval(), 200) << "the interval stays";
    EXPECT_EQ(f.controls().rateScaleChoice->currentIndex(), 3) << "the scale stays";
    // The roam counted before the close is gone: reopening resets the session, and the current
    // access point, now BD, is listed as a fresh connection rather than a roam.
    EXPECT_EQ(f.session().roamCount(), 0);
    ASSERT_EQ(f.controls().roamHistory->count(), 1) << "the current connection is listed as new";
    EXPECT_NE(f.controls().roamHistory->item(0)->text().toStdString().find(" 接続 12:34:56:78:9A:BD"),
              std::string::npos);

    // After unloadForExit, a close still leaves the window hidden.
    f.unloadForExit();
    f.close();
    EXPECT_FALSE(f.isVisible());
}

// The statistics lines do not depend on being connected; they disappear only when the statistics
// query itself has no reply.
TEST_F(LiveWindowTest, NotConnectedKeepsStatisticsLine) {
    disconnect();
    form_->showLiveView();
    EXPECT_EQ(text(form_->controls().statusBox),
              "未接続\n(いずれのAPにも接続していません)\n[累積統計] 送信F: 1.5K  再送: -  送信失敗: -\n"
              "[累積統計] 受信F: 2.3M  リプレイ: -  復号失敗: -");
    service_.queries.erase(WlanOpcode::Statistics);
    tick();
    EXPECT_EQ(text(form_->controls().statusBox), "未接続\n(いずれのAPにも接続していません)");
}

TEST_F(LiveWindowTest, IntervalChoiceSetsTimerAndSampling) {
    LiveWindow& f = *form_;
    f.showLiveView();
    struct Case {
        int index;
        int periodMs;
        int pollsPerSample;
    };
    // Each row pairs a choice index with its timer period and the number of polls per history
    // sample: 200 ms × 5 and 500 ms × 2 both give one sample per second, while 1 s and 2 s sample
    // on every poll.
    for (const Case c : {Case{0, 200, 5}, Case{1, 500, 2}, Case{3, 2000, 1}, Case{2, 1000, 1}}) {
        f.controls().intervalChoice->setCurrentIndex(c.index);
        EXPECT_EQ(f.controls().pollTimer.interval(), c.periodMs);
        // Bring the poll count to a multiple of the divider, then count samples over 10 polls.
        while (f.session().tickCount() % c.pollsPerSample != 0) tick(0.1);
        const size_t before = f.session().history().size();
        for (int i = 0; i < 10; ++i) tick(0.1);
        // Ten polls therefore add 2, 5, 10 and 10 samples. The 0.1 s clock steps do not matter,
        // since samples follow the poll count rather than the elapsed time.
        EXPECT_EQ(f.session().history().size() - before, static_cast<size_t>(10 / c.pollsPerSample)) << c.index;
    }
}

// Changing the rate scale redraws the graphs at once, without waiting for the next poll.
TEST_F(LiveWindowTest, RateScaleChoiceRedrawsAtOnce) {
    LiveWindow& f = *form_;
    connect(0xBC, 100, 300000, 0);
    f.showLiveView();
    tick();
    Canvas& canvas = f.controls().graphArea->canvas();
    const int half = canvas.height() / 2;
    // The rate graph is the lower half of the canvas: it starts 4 rows below the middle and leaves
    // 8 rows spare, the same frame GraphPixels builds.
    const GraphFrame rate{0, half + 4, canvas.width(), canvas.height() - half - 8};
    // Automatic: the peak is 300, so the receive curve runs along the top edge.
    const int mid = (rate.plotLeft() + rate.plotRight()) / 2;
    EXPECT_EQ(canvas.pixel(mid, rate.y), kBlue);
    // With a fixed 600 Mbps ceiling the 300 Mbps receive curve drops to half height, and the top
    // edge is no longer blue.
    f.controls().rateScaleChoice->setCurrentIndex(4);  // 600 Mbps: half way up
    EXPECT_EQ(f.session().rateMax(), 600.0);
    EXPECT_EQ(f.controls().graphArea->canvas().pixel(mid, rateY(rate, 300, 600)), kBlue);
    EXPECT_NE(f.controls().graphArea->canvas().pixel(mid, rate.y), kBlue);
}

// The test button toggles between start and stop, writing a marker line into the history at each
// switch and keeping elapsed time, roam count, RSSI range and short disconnects in the statistics
// label.
TEST_F(LiveWindowTest, RoamTestButtonsListAndStatistics) {
    LiveWindow& f = *form_;
    f.showLiveView();
    // The clock moves one second with no poll, so the start marker reads 09:05:08 and the elapsed
    // time begins at zero.
    clock_.advance(std::chrono::seconds(1));
    f.controls().roamTestButton->click();
    EXPECT_EQ(f.controls().roamTestButton->text().toStdString(), "ローミング試験 停止");
    ASSERT_EQ(f.controls().roamHistory->count(), 1);
    EXPECT_EQ(f.controls().roamHistory->item(0)->text().toStdString(), "09:05:08 === 試験開始 ===");
    EXPECT_EQ(text(f.controls().roamStats), "[試験中] 経過 00:00:00\nローミング 0回\n瞬断 0回");

    connect(0xBD, 70, 100000, 100000);
    tick(2);
    // After tick(2) the roam is stamped 09:05:10; quality 70 gives -65 dBm, and [1] is the running
    // roam count.
    EXPECT_EQ(f.controls().roamHistory->item(1)->text().toStdString(), "09:05:10 →12:34:56:78:9A:BD 0→-65dBm [1]");
    EXPECT_NE(text(f.controls().statusBox).find("\n[ローミング] 累計 1 回"), std::string::npos);
    // With a single roam the RSSI range at switching is -65 to -65.
    EXPECT_EQ(text(f.controls().roamStats), "[試験中] 経過 00:00:02\nローミング 1回\n切替時RSSI -65～-65dBm\n瞬断 0回");

    // Five more seconds bring the clock to 09:05:15; stopping freezes the elapsed time at 7 s
    // counted from the 09:05:08 start, and the button returns to its start caption.
    tick(5);
    f.controls().roamTestButton->click();
    EXPECT_EQ(f.controls().roamTestButton->text().toStdString(), "ローミング試験 開始");
    EXPECT_EQ(f.controls().roamHistory->item(2)->text().toStdString(), "09:05:15 === 試験停止 ===");
    EXPECT_EQ(text(f.controls().roamStats), "[停止] 経過 00:00:07\nローミング 1回\n切替時RSSI -65～-65dBm\n瞬断 0回");
}

TEST_F(LiveWindowTest, ProgramWindowsOpenItOnceFromTheScanWindowsButton) {
    ProgramWindows windows;
    windows.setServices(WindowServices{&client_, &dialogs_, nullptr, &logs_, &clock_});
    LiveWindowApi& api = windows.liveWindow();
    // The registry hands out the interface, so the cast checks that the object behind it is the
    // real window.
    auto* form = dynamic_cast<LiveWindow*>(&api);
    ASSERT_NE(form, nullptr);
    api.showLiveView();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->controls().pollTimer.isActive());
    EXPECT_EQ(&windows.liveWindow(), &api) << "created on first use, then kept";
    // Closing every program window at the end shuts down the live window the registry created.
    windows.closeAll();
}

// The window toolkit takes the user's locale; decimals keep their "." and
// the roaming CSV its eight fields under a comma-decimal one.
TEST_F(LiveWindowTest, DecimalsKeepTheirPointUnderACommaDecimalLocale) {
    // The current locale is kept so it can be put back once the window's texts have been captured.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not generated (scripts/install-deps.sh does it)";
    // This probe proves the comma-decimal locale is really in effect before the window's output is
    // checked against it.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5") << "the locale writes a comma";

    form_->showLiveView();
    form_->controls().roamTestButton->click();
    connect(0xBD, 84, 600000, 6000);
    // Each connect and tick pair is one roam, 2.5 s apart, so the second roam's interval field
    // must read 2.5 with a point.
    tick(2.5);
    connect(0xBC, 84, 600000, 6000);
    tick(2.5);  // a second roam: its interval is measured
    const std::string status = text(form_->controls().statusBox);
    const std::string csv = form_->session().csvText();
    // Output is captured first and the locale is restored at once, so the checks below and later
    // tests run under the original locale.
    std::setlocale(LC_ALL, before.c_str());

    EXPECT_NE(status.find("受信: 600.0 Mbps   送信: 6.0 Mbps"), std::string::npos) << status;
    size_t rows = 0;
    // Starting past the first CR LF skips the header; every following row must hold seven commas,
    // meaning eight fields, so no decimal comma may split a field.
    for (size_t at = csv.find("\r\n") + 2; at < csv.size(); ++rows) {
        const size_t end = csv.find("\r\n", at);
        const std::string row = csv.substr(at, end - at);
        EXPECT_EQ(std::count(row.begin(), row.end(), ','), 7) << row;
        at = end + 2;
    }
    EXPECT_EQ(rows, 2u) << csv;
    EXPECT_NE(csv.find(",2.5,"), std::string::npos) << csv;
}

class LiveWindowCsvTest : public LiveWindowTest {
protected:
    // SetUp runs after the fixture constructor has already built the window; each CSV test starts
    // with an empty LOG folder under the temporary folder.
    void SetUp() override { fs::create_directories(dir_ / "LOG"); }
};

// Without a started test there is nothing to save: only an information message appears, and no
// file is created.
TEST_F(LiveWindowCsvTest, NothingToSaveBeforeAnyTest) {
    form_->showLiveView();
    form_->controls().roamCsvButton->click();
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text,
              "保存するローミング試験データがありません。\r\n「ローミング試験 開始」で計測してください。");
    EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Information);
    EXPECT_TRUE(fs::is_empty(dir_ / "LOG"));
}

TEST_F(LiveWindowCsvTest, SavesTheFileAndSaysWhere) {
    // The test starts while disconnected, so the connection made on the next tick is recorded as a
    // plain connect row with no interval, previous RSSI or disconnect time.
    disconnect();
    form_->showLiveView();
    form_->controls().roamTestButton->click();
    connect(0xBC, 96, 100000, 100000);
    tick(1);
    form_->controls().roamCsvButton->click();
    // The stamp 090508 matches the wall time when saving: the fixture's 09:05:07 plus the
    // one-second tick.
    const fs::path path = dir_ / "LOG" / "roaming_20261212_090508.csv";
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text, "CSVを保存しました:\r\n" + path.string());
    EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Information);
    std::ifstream in(path, std::ios::binary);
    // Quality 96 gives -52 dBm, and the roam count in the last field is 0.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "時刻,種別,BSSID,RSSI,間隔秒,前RSSI,瞬断秒,通算回数\r\n09:05:08,接続,12:34:56:78:9A:BC,-52,,,,0\r\n");
    EXPECT_TRUE(form_->session().testOn()) << "saving does not stop the test";
}

TEST_F(LiveWindowCsvTest, FailureWarnsAndKeepsTheRows) {
    form_->showLiveView();
    form_->controls().roamTestButton->click();
    // A plain file takes the LOG folder's place, so the save cannot create its file there.
    fs::remove_all(dir_ / "LOG");
    { std::ofstream(dir_ / "LOG") << "x"; }
    const std::string before = form_->session().csvText();
    form_->controls().roamCsvButton->click();
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    // rfind with start position 0 only matches at the beginning, so this is a prefix check; the
    // next line requires a reason after the prefix.
    EXPECT_EQ(dialogs_.shown[0].text.rfind("CSV保存に失敗しました: ", 0), 0u) << dialogs_.shown[0].text;
    EXPECT_GT(dialogs_.shown[0].text.size(), std::string("CSV保存に失敗しました: ").size());
    EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Warning);
    // A failed save leaves the recorded rows untouched.
    EXPECT_EQ(form_->session().csvText(), before);
}

TEST_F(LiveWindowTest, LayoutFollowsTheClientArea) {
    LiveWindow& f = *form_;
    f.showLiveView();
    const TwipsRect listBefore = twipsOf(f.controls().roamHistory);
    // At 15 twips per pixel, 199 pixels are 2985 twips, below the width the layout works at, so
    // the controls keep their places.
    f.resize(199, 400);  // 2985 twips wide: too narrow, nothing moves
    EXPECT_EQ(twipsOf(f.controls().roamHistory).left, listBefore.left);
    EXPECT_EQ(twipsOf(f.controls().roamHistory).width, listBefore.width);

    f.resize(900, 600);  // 13500 x 9000 twips
    // The choice is right-aligned with a 60-twip margin and 1335 twips wide; its label sits a
    // 60-twip gap further left, 735 twips wide.
    EXPECT_EQ(twipsOf(f.controls().intervalChoice).left, 13500 - 1335 - 60);
    EXPECT_EQ(twipsOf(f.controls().intervalLabel).left, 13500 - 1335 - 60 - 735 - 60);
    EXPECT_EQ(twipsOf(f.controls().rateScaleChoice).left, 13500 - 1335 - 60);
    // Graph width = client width − 60 left margin − 4500 right column − 120 gap − 60 right margin:
    // 13500 − 4740 = 8760 twips.
    const int gw = 13500 - 60 - 4500 - 120 - 60;
    const TwipsRect pic = twipsOf(f.controls().graphArea);
    EXPECT_EQ(pic.left, 60);
    EXPECT_EQ(pic.width, gw);
    EXPECT_EQ(pic.top + pic.height, 9000 - 60) << "the graphs reach down to the margin";
    EXPECT_GE(pic.top, twipsOf(f.controls().statusBox).top + twipsOf(f.controls().statusBox).height)
        << "below the status box";
    // The right column starts at 60 + 8760 + 120 = 8940; the CSV button is right-aligned inside
    // its 4500 twips, so a 1005-wide button starts at 12435.
    EXPECT_EQ(twipsOf(f.controls().roamStats).left, 60 + gw + 120);
    EXPECT_EQ(twipsOf(f.controls().roamTestButton).left, 60 + gw + 120);
    EXPECT_EQ(twipsOf(f.controls().roamCsvButton).left, 60 + gw + 120 + 4500 - 1005);
    EXPECT_EQ(twipsOf(f.controls().roamHistory).top + twipsOf(f.controls().roamHistory).height, 9000 - 60);
    // The canvas is resized to the graph's pixel width: 8760 / 15 = 584.
    EXPECT_EQ(f.controls().graphArea->canvas().width(), twipsToPixels(gw));
    // Pixel (34, 0) is the frame's top-left corner, because the frame starts 34 pixels in.
    EXPECT_EQ(f.controls().graphArea->canvas().pixel(34, 0), kFrame) << "redrawn at the new size";
    // Nothing of the right column covers the status box.
    for (const QWidget* w : std::initializer_list<const QWidget*>{f.controls().roamTestButton,
                                                                  f.controls().roamCsvButton, f.controls().roamStats})
        EXPECT_FALSE(w->geometry().intersects(f.controls().statusBox->geometry())) << w->metaObject()->className();
}

// The window's own opening size scales with the font, but once the user has resized it, font
// changes leave the size alone.
TEST_F(LiveWindowTest, TheSizeItOpenedAtFollowsTheFontButASizeTheUserChoseStays) {
    LiveWindow& f = *form_;
    f.showLiveView();
    EXPECT_EQ(f.size(), QSize(kLiveClientWidth, kLiveClientHeight));
    f.setFont(windowFont(10));
    // Going back to 9 pt restores the opening size, so the opening size belongs to 9 pt and 10 pt
    // scales it by 10/9.
    EXPECT_EQ(f.size(), QSize(756, 489)) << "in proportion to 10 pt";
    f.setFont(windowFont(9));
    EXPECT_EQ(f.size(), QSize(kLiveClientWidth, kLiveClientHeight));
    f.resize(700, 500);
    f.setFont(windowFont(12));
    EXPECT_EQ(f.size(), QSize(700, 500));
}

// Every combination of a small and a large font with a small and a large window must show each
// status line unclipped, both across and down.
TEST_F(LiveWindowTest, StatusBoxAndRoamListShowTheirLinesWhole) {
    LiveWindow& f = *form_;
    f.showLiveView();
    // A roam adds the seventh line.
    connect(0xBD, 84, 866700, 6000);
    tick();
    for (const double points : {9.0, 16.0}) {
        f.setFont(windowFont(points));
        EXPECT_EQ(f.controls().graphArea->shownCanvas().font().pointSizeF(), points)
            << "the graphs write in the window font";
        for (const QSize size : {QSize(680, 440), QSize(900, 600)}) {
            SCOPED_TRACE(std::to_string(points) + " pt at " + std::to_string(size.width()));
            f.resize(size);
            const QStringList lines = f.controls().statusBox->text().split(QLatin1Char('\n'));
            EXPECT_EQ(lines.size(), kStatusTextMostLines);
            for (const QString& line : lines)
                EXPECT_LE(f.controls().statusBox->fontMetrics().horizontalAdvance(line),
                          f.controls().statusBox->contentsRect().width())
                    << line.toStdString();
            // The connection, both counter lines and the roams fit in height too.
            EXPECT_LE(f.controls().statusBox->fontMetrics().lineSpacing() * lines.size(),
                      f.controls().statusBox->contentsRect().height());
            EXPECT_FALSE(f.controls().roamTestButton->geometry().intersects(f.controls().statusBox->geometry()));
        }
    }
    // A roam line longer than the list is reached by scrolling sideways.
    f.controls().roamHistory->addItem(QString(200, QLatin1Char('x')));
    // Items are laid out at once; the list otherwise does this later from the event loop, and the
    // scroll range would not yet reflect the long line.
    f.controls().roamHistory->doItemsLayout();
    EXPECT_GT(f.controls().roamHistory->horizontalScrollBar()->maximum(), 0);
}

// --- Graph pixels, drawn from plain data --------------------------------------

class GraphPixels : public ::testing::Test {
protected:
    // The session is switched to real-time mode before any drawing. On a 356 × 329 canvas half is
    // 164, so rssiFrame is {0, 0, 356, 160} and rateFrame is {0, 168, 356, 157}.
    GraphPixels() : session_(clock_), canvas_(356, 329) { session_.showRealtime(); }
    GraphFrame rssiFrame() { return {0, 0, canvas_.width(), canvas_.height() / 2 - 4}; }
    GraphFrame rateFrame() {
        const int half = canvas_.height() / 2;
        return {0, half + 4, canvas_.width(), canvas_.height() - half - 8};
    }
    // Pixels of one colour inside the plot area (inside the frame).
    int countInPlot(const GraphFrame& f, Rgb colour, int fromY, int toY) {
        int n = 0;
        for (int y = fromY; y <= toY; ++y)
            for (int x = f.plotLeft(); x <= f.plotRight(); ++x) n += canvas_.pixel(x, y) == colour;
        return n;
    }
    // Pixels of text drawn in `colour`: smoothed glyph edges lie between white and the colour.
    int countTextPixels(const GraphFrame& f, Rgb colour, int fromY, int toY) {
        // Example for blue (0, 0, 192): red has the widest span, 255, so a pixel (128, 128, 223)
        // gives coverage 127/255 ≈ 0.50; the expected blend is (128, 128, 223.6), within 6 on
        // every channel, so it counts.
        const auto mix = [](Rgb p, Rgb c) {
            // Coverage from the channel that differs most from white.
            double best = 0, coverage = 0;
            for (const auto [pc, cc] : {std::pair{p.r, c.r}, std::pair{p.g, c.g}, std::pair{p.b, c.b}}) {
                const double span = 255.0 - cc;
                if (span > best) {
                    best = span;
                    coverage = (255.0 - pc) / span;
                }
            }
            // Pixels below 30% coverage are too faint to count as text; the grid's 239 against
            // blue gives only 16/255 ≈ 0.06.
            if (coverage < 0.3) return false;
            // Every channel must match the blend, so a pixel of another colour that is just as
            // dark is rejected: green's blue channel is 0, not the 192 expected at full coverage.
            for (const auto [pc, cc] : {std::pair{p.r, c.r}, std::pair{p.g, c.g}, std::pair{p.b, c.b}}) {
                if (std::abs(pc - (255.0 - coverage * (255.0 - cc))) > 6) return false;
            }
            return true;
        };
        int n = 0;
        for (int y = fromY; y <= toY; ++y)
            for (int x = f.plotLeft(); x <= f.plotRight(); ++x) n += mix(canvas_.pixel(x, y), colour);
        return n;
    }
    FakeClock clock_;
    LiveSession session_;
    Canvas canvas_;
};

TEST_F(GraphPixels, EmptyHistoryShowsFrameGridAndZeroRates) {
    drawRealtimeGraphs(canvas_, session_);
    const GraphFrame r = rssiFrame();
    EXPECT_EQ(canvas_.pixel(r.plotLeft(), r.y), kFrame);
    EXPECT_EQ(canvas_.pixel(r.plotRight(), r.bottom()), kFrame);
    EXPECT_EQ(canvas_.pixel(r.plotLeft() - 1, r.bottom()), kWhite) << "the frame starts 34 pixels in";
    EXPECT_EQ(canvas_.pixel(r.plotRight() + 1, r.y), kWhite);
    // The grid line for -60 dBm: the scale runs from -100 at the bottom to -30 at the top, so -60
    // lies 40/70 of the height above the bottom.
    const int gy60 = r.bottom() - (r.h * 40) / 70;
    EXPECT_EQ(canvas_.pixel((r.plotLeft() + r.plotRight()) / 2, gy60), kGrid);
    // The search starts 16 rows down, past the latest-value text band, which runs from y + 2 to y
    // + 14.
    EXPECT_EQ(countInPlot(r, kBlue, r.y + 16, r.bottom()), 0) << "no curve";
    EXPECT_EQ(countTextPixels(r, kBlue, r.y, r.y + 14), 0) << "no latest value";
    // The rate graph still shows both latest-value texts (blue and green) at its top right.
    const GraphFrame q = rateFrame();
    // With no samples at all, the rate graph still writes both of its latest-value texts.
    EXPECT_GT(countTextPixels(q, kBlue, q.y + 2, q.y + 14), 0);
    EXPECT_GT(countTextPixels(q, kGreen, q.y + 2, q.y + 14), 0);
    EXPECT_EQ(countInPlot(q, kBlue, q.y + 16, q.bottom()), 0);
}

// One sample is not enough for a line, so only its value text appears; a second sample lets the
// curve span the whole plot width.
TEST_F(GraphPixels, SingleSampleDrawsNoCurveTwoSpanTheWidth) {
    session_.pushSample(-65, 0, 0);
    drawRealtimeGraphs(canvas_, session_);
    const GraphFrame r = rssiFrame();
    EXPECT_EQ(countInPlot(r, kBlue, r.y + 16, r.bottom()), 0);
    EXPECT_GT(countTextPixels(r, kBlue, r.y + 2, r.y + 14), 0) << "the latest value text";

    session_.pushSample(-65, 0, 0);
    drawRealtimeGraphs(canvas_, session_);
    const int y = rssiY(r, -65);
    EXPECT_EQ(canvas_.pixel(r.plotLeft(), y), kBlue) << "first sample on the left edge";
    EXPECT_EQ(canvas_.pixel(r.right() - 6, y), kBlue) << "last sample on the right edge";
    // With two samples, sample index 1 lies 6 pixels inside the frame's right edge.
    EXPECT_EQ(r.sampleX(1, 2), r.right() - 6);
}

TEST_F(GraphPixels, RssiScaleEdgesAndClamping) {
    struct Case {
        int rssi;
        int expectedY;  // relative: 0 = top edge, 1 = bottom edge
    };
    // -100 and -30 are the scale's ends, while -130 and -10 lie outside it and are clamped onto
    // them. Two samples are pushed because a single sample draws no curve.
    for (const Case c : {Case{-100, 1}, Case{-130, 1}, Case{-30, 0}, Case{-10, 0}}) {
        LiveSession s(clock_);
        s.showRealtime();
        s.pushSample(c.rssi, 0, 0);
        s.pushSample(c.rssi, 0, 0);
        drawRealtimeGraphs(canvas_, s);
        const GraphFrame r = rssiFrame();
        const int y = c.expectedY ? r.bottom() : r.y;
        EXPECT_EQ(canvas_.pixel((r.plotLeft() + r.plotRight()) / 2, y), kBlue) << c.rssi;
    }
}

TEST_F(GraphPixels, RateCurvesOnTheScale) {
    // Index 1 fixes the ceiling at 54 Mbps: 300 is above it and 27 is exactly half of it.
    session_.setRateScale(1);  // 54 Mbps
    session_.pushSample(-60, 300, 27);
    session_.pushSample(-60, 300, 27);
    drawRealtimeGraphs(canvas_, session_);
    const GraphFrame q = rateFrame();
    const int mid = (q.plotLeft() + q.plotRight()) / 2;
    EXPECT_EQ(canvas_.pixel(mid, q.y), kBlue) << "above the scale runs along the top edge";
    // The send curve at 27 of 54 sits half the plot height above the bottom, rounded to a whole
    // row.
    EXPECT_EQ(canvas_.pixel(mid, q.bottom() - static_cast<int>(std::nearbyint(q.h / 2.0))), kGreen);
}

}  // namespace
}  // namespace nimbrela
