// The survey window's "スループット" row on Qt's offscreen platform: the
// tests follow a stop-and-go point, the progress bar names the test in
// progress, "中止" cancels it and keeps the point's radio readings, and no
// thread of the tests outlives the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/FakeDialogs.h"
#include "support/StopAndGoClicks.h"
#include "survey/window/SurveyWindow.h"
#include "SurveyWindowHarness.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela::survey {
namespace {

using Clock = std::chrono::steady_clock;

// A port that takes connections into its backlog and never answers: an
// iperf test against it waits until it is cancelled.
class SilentServer {
public:
    // Binds to the loopback address with port zero, so the kernel picks a free port that
    // getsockname then reads back. If socket, bind, listen or getsockname fails, port_ stays 0,
    // which SetUp asserts against. Connections complete into the backlog of 16 without ever being
    // accepted, so a client connects but never gets a reply.
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // getsockname reads this length and rewrites it, so it must be a variable rather than
        // sizeof directly.
        socklen_t size = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 16) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Reads the process's thread count from the "Threads:" line of Linux's /proc/self/status.
// substr(8) drops the label, and stoi skips the whitespace that follows it. Returns -1 when no
// such line is found.
int threadCount() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    }
    return -1;
}

// SetUp runs in order: check the silent port, open and show the window, then create the demo
// office. It then sets the throughput row so that only the TCP download test runs, against the
// silent server, for 30 s. That length is far longer than any wait in these tests, so a test can
// only end by being cancelled.
class ThroughputWindowTest : public testing::SurveyWindowHarness {
protected:
    void SetUp() override {
        ASSERT_NE(server.port(), 0);
        openWindow();
        window->show();
        newDemoOffice();
        const ThroughputControls& t = controls().throughput;
        t.enabled->setChecked(true);
        t.server->setText(QString::fromStdString("127.0.0.1:" + std::to_string(server.port())));
        // Unchecking up, UDP and latency leaves the download test alone, which the progress format
        // check for "TCP下り" relies on.
        for (QCheckBox* box : {t.up, t.udp, t.latency}) box->setChecked(false);
        t.seconds->setValue(30);
    }

    // A stop-and-go point: the click and the scans' ticks, then the tests start.
    void recordAt(PlanPoint at) { testing::recordStopAndGo(*window, clock, at); }

    // Lets the window's timers run until `done` or the time is up.
    template <typename Done>
    bool waitUntil(Done done, std::chrono::milliseconds limit) {
        // Polls every 20 ms and runs processEvents each time, so the window's timers and queued
        // signals fire. It returns a fresh done(), so a condition met just at the limit still
        // counts.
        const auto end = Clock::now() + limit;
        while (!done() && Clock::now() < end) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return done();
    }

    SilentServer server;
};

TEST_F(ThroughputWindowTest, TheRowSitsBetweenRecordingAndMapsWithWholeCaptions) {
    // The resize gives the row a known width, and processEvents lets the layout apply it before
    // the geometry is read.
    window->resize(1120, 720);
    QApplication::processEvents();
    const ThroughputControls& t = controls().throughput;
    const std::vector<QWidget*> row = {t.enabled, t.serverLabel, t.server, t.down,        t.up,
                                       t.udp,     t.latency,     t.seconds, t.progress, t.cancelButton};
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_TRUE(row[i]->isVisible()) << i;
        EXPECT_TRUE(window->rect().contains(row[i]->geometry())) << i;
        EXPECT_GE(row[i]->width(), row[i]->minimumSizeHint().width()) << i;
        // Each widget must start at or after the previous one's right edge, so the row runs left
        // to right without overlap; the width check above keeps captions unclipped.
        if (i > 0) EXPECT_GE(row[i]->x(), row[i - 1]->geometry().right()) << i;
        EXPECT_GT(row[i]->y(), controls().recording.cancelButton->geometry().bottom()) << i;
        EXPECT_LT(row[i]->geometry().bottom(), controls().map.mapChoice->y()) << i;
    }
    EXPECT_EQ(t.enabled->text(), "スループット");
    EXPECT_EQ(t.cancelButton->text(), "中止");
}

TEST_F(ThroughputWindowTest, CancelStopsTheTestAndKeepsThePointsRadioReadings) {
    const ThroughputControls& t = controls().throughput;
    EXPECT_FALSE(t.cancelButton->isEnabled());
    recordAt({10, 8});
    ASSERT_TRUE(window->measuringThroughput());
    EXPECT_TRUE(t.cancelButton->isEnabled());
    EXPECT_FALSE(t.server->isEnabled());
    EXPECT_TRUE(t.progress->format().contains(QStringLiteral("TCP下り"))) << t.progress->format().toStdString();
    // A click on the plan meanwhile records nothing.
    window->clickAt({20, 8});
    EXPECT_FALSE(window->recording());
    // The window stays responsive while the test runs.
    EXPECT_TRUE(waitUntil([] { return false; }, std::chrono::milliseconds(300)) == false);
    EXPECT_TRUE(window->measuringThroughput());

    const auto cancelled = Clock::now();
    t.cancelButton->click();
    ASSERT_TRUE(waitUntil([&] { return !window->measuringThroughput(); }, std::chrono::seconds(3)));
    // The test is set to 30 s, so ending within 2 s shows the cancel took effect at once.
    EXPECT_LT(Clock::now() - cancelled, std::chrono::seconds(2));
    ASSERT_EQ(window->project()->points.size(), 1u);
    const SurveyPoint& p = window->project()->points[0];
    // The radio readings taken before the tests started survive the cancel. The single active
    // result is stored as a failure with the cancel message.
    EXPECT_FALSE(p.readings.empty());
    ASSERT_EQ(p.active.size(), 1u);
    EXPECT_EQ(failureText(p.active[0]), "測定失敗: 中止しました");
    // The demo adapter is connected: the result names its AP.
    EXPECT_TRUE(p.active[0].link.bssid.has_value());
    EXPECT_NE(window->statusText().find("失敗 1"), std::string::npos) << window->statusText();
    EXPECT_TRUE(t.server->isEnabled());
}

TEST_F(ThroughputWindowTest, ClosingTheWindowCancelsTheTestsAndStoresThemAsCancelled) {
    recordAt({10, 8});
    ASSERT_TRUE(window->measuringThroughput());
    // Closing rather than destroying the window: the window object still exists, so the point it
    // stored can be inspected afterwards.
    window->close();
    ASSERT_TRUE(waitUntil([&] { return !window->measuringThroughput(); }, std::chrono::seconds(3)));
    ASSERT_EQ(window->project()->points.size(), 1u);
    ASSERT_EQ(window->project()->points[0].active.size(), 1u) << window->statusText();
    EXPECT_EQ(failureText(window->project()->points[0].active[0]), "測定失敗: 中止しました");
}

TEST_F(ThroughputWindowTest, NoThreadOfTheTestsOutlivesTheWindow) {
    // Counted before the point is recorded, so the rise seen next comes from the running test's
    // threads.
    const int before = threadCount();
    recordAt({10, 8});
    ASSERT_TRUE(window->measuringThroughput());
    EXPECT_GT(threadCount(), before);
    const auto closing = Clock::now();
    // Destroying the window must end its test threads within 2 s and bring the count back to at
    // most the starting one.
    window.reset();
    EXPECT_LT(Clock::now() - closing, std::chrono::seconds(2));
    EXPECT_LE(threadCount(), before);
}

TEST_F(ThroughputWindowTest, AServerThatCannotBeNamedIsSaidAndThePointKept) {
    // The text has no HOST:PORT form. The status names the expected form, no test starts, and the
    // point is still recorded.
    controls().throughput.server->setText(QStringLiteral("no server"));
    recordAt({10, 8});
    EXPECT_FALSE(window->measuringThroughput());
    EXPECT_NE(window->statusText().find("HOST:PORT"), std::string::npos) << window->statusText();
    EXPECT_EQ(window->project()->points.size(), 1u);
}

}  // namespace
}  // namespace nimbrela::survey

#include <poppler-qt6.h>

#include "survey/report/SurveyReport.h"

namespace nimbrela::survey {
namespace {

// Three points on one 40 by 25 m floor, each with a download and a UDP result; the third failed
// both. The download median of 420 and 80 is 250. The UDP values 3 and 12 give the 7.5 ms jitter
// median. One of the three points failed, and it is listed as point 3 at (30, 20).
TEST(ThroughputReport, EachFloorSaysItsFiguresAndListsItsFailedPoints) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string project = dir.filePath("office.nimsurvey").toStdString();
    auto created = ProjectStore::create(project);
    ASSERT_TRUE(created.store) << created.error;
    ProjectStore& store = *created.store;
    Floor floor;
    floor.name = "3F";
    floor.planKind = PlanKind::Demo;
    floor.widthM = 40;
    floor.heightM = 25;
    ASSERT_TRUE(store.addFloor(floor).ok());
    const std::vector<std::pair<PlanPoint, std::vector<ActiveResult>>> points = {
        {{5, 5}, {{ActiveTest::Down, "srv:5201", Throughput{420}, {}}, {ActiveTest::Udp, "srv:5201", UdpQuality{5, 3, 0.5}, {}}}},
        {{15, 8}, {{ActiveTest::Down, "srv:5201", Throughput{80}, {}}, {ActiveTest::Udp, "srv:5201", UdpQuality{5, 12, 2}, {}}}},
        {{30, 20},
         {{ActiveTest::Down, "srv:5201", TestFailure{"unable to connect to server: Connection refused"}, {}},
          {ActiveTest::Udp, "srv:5201", TestFailure{"unable to connect to server: Connection refused"}, {}}}},
    };
    for (const auto& [at, results] : points) {
        SurveyPoint p;
        p.floorId = floor.id;
        p.at = at;
        ASSERT_TRUE(store.recordPoint(p, {}).ok());
        ASSERT_TRUE(store.recordActive(p.id, results).ok());
    }
    const std::string pdf = dir.filePath("report.pdf").toStdString();
    // Map images are written beside the PDF as report_<floor>_<map>.png. No latency image is
    // expected, because no point has a latency result.
    const ReportFiles files = writeSurveyReport(store.project(), "office", pdf, {});
    ASSERT_TRUE(files.status.ok()) << files.status.error;
    for (const char* map : {"tcp-down", "jitter", "loss"})
        EXPECT_TRUE(std::filesystem::exists(dir.filePath(QString("report_3F_%1.png").arg(map)).toStdString())) << map;
    EXPECT_FALSE(std::filesystem::exists(dir.filePath("report_3F_latency.png").toStdString()));

    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(QString::fromStdString(pdf));
    ASSERT_TRUE(doc);
    QString text;
    // Each page's text is appended with a newline, and each Page is freed by its unique_ptr after
    // it is read.
    for (int i = 0; i < doc->numPages(); ++i) text += std::unique_ptr<Poppler::Page>(doc->page(i))->text(QRectF()) + "\n";
    for (const char* expected : {"スループット: 測定点 3、失敗した点 1 (サーバ srv:5201)",
                                 "TCP下り: 中央値 250 Mbit/s、最小 80、最大 420 (2 点)",
                                 "UDPジッタ: 中央値 7.5 ms",
                                 "階 3F — 測定失敗の点 (1)",
                                 "点 3 (30, 20 m): TCP下り 測定失敗: unable to connect to server: Connection refused",
                                 "階 3F — TCP下り"}) {
        // On failure, the whole extracted text is printed after the missing line, to show what the
        // report did say.
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n---\n" << text.toStdString();
    }
}

}  // namespace
}  // namespace nimbrela::survey
