// Outdoor recording in the survey window, offscreen, with a fake position
// source: start, the fix state in view, pause and resume, gpsd going away,
// and the points stored into the outdoor area of the floor shown.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>

#include "gps/LocalProjection.h"
#include "survey/project/ProjectStore.h"
#include "survey/window/SurveyWindow.h"
#include "SurveyWindowHarness.h"
#include "support/FakeDialogs.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela::survey {
namespace {

// The outdoor area is anchored with this origin at plan point (30, 30), and fix() projects from it
// too. A fix at 0 m east is therefore recorded at (30, 30).
const gps::GeoPoint kOrigin{35.6812, 139.7671};

// Hands out the reports a test queues, one batch per poll.
class FakePositionSource final : public gps::PositionSource {
public:
    // Holds a reference to the fixture's deque, which must outlive the source. Each poll ignores
    // the timeout and hands out the oldest queued batch, or nothing if none is queued.
    explicit FakePositionSource(std::deque<std::vector<gps::PositionReport>>& batches) : batches_(batches) {}
    std::vector<gps::PositionReport> poll(std::chrono::milliseconds) override {
        if (batches_.empty()) return {};
        std::vector<gps::PositionReport> out = std::move(batches_.front());
        batches_.pop_front();
        return out;
    }
    std::string name() const override { return "fake"; }

private:
    std::deque<std::vector<gps::PositionReport>>& batches_;
};

class OutdoorWindowTest : public testing::SurveyWindowHarness {
protected:
    // Creates a project with an outdoor floor "campus" and an indoor floor "1F" that has no
    // outdoor area.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const std::string project = dir.filePath("campus.nimsurvey").toStdString();
        {
            // The store lives only inside this block, so it is destroyed before the window opens
            // the same file.
            auto store = std::move(ProjectStore::create(project).store);
            ASSERT_TRUE(store);
            Floor floor;
            floor.name = "campus";
            floor.widthM = 60;
            floor.heightM = 60;
            ASSERT_TRUE(store->addFloor(floor).ok());
            ASSERT_TRUE(store->setOutdoorArea({floor.id, kOrigin, {30, 30}, 0}).ok());
            Floor indoor;
            indoor.name = "1F";
            ASSERT_TRUE(store->addFloor(indoor).ok());
        }
        openWindow();
        // Replaced before any recording starts, so pressing start polls the fixture's queue
        // instead of a real gpsd.
        window->outdoorPanel().openSource = [this] { return std::make_unique<FakePositionSource>(batches); };
        // 500 ms is twice the 250 ms beat, which gives the one scan every other beat that the walk
        // relies on. 25 m is the limit that the 60 m fix later exceeds.
        window->outdoorPanel().setSettings({std::chrono::milliseconds(500), 25.0});
        window->resize(1120, 720);
        window->show();
        ASSERT_TRUE(window->openProjectFile(project));
    }

    const OutdoorControls& outdoor() { return window->outdoorPanel().controls(); }

    // Builds a 3D fix eastM metres east of the origin, with a 4 m error by default. beat restamps
    // its times with the clock after advancing it.
    gps::PositionReport fix(double eastM, double errorM = 4.0) {
        gps::PositionReport r;
        r.fix.mode = gps::FixMode::ThreeD;
        r.fix.at = gps::LocalProjection(kOrigin).toGeo({eastM, 0});
        r.fix.horizontalErrorM = errorM;
        r.fix.receivedAt = std::chrono::time_point_cast<std::chrono::milliseconds>(clock.wallTime());
        r.at = r.fix.receivedAt;
        return r;
    }

    // One beat: the clock moves on, the source reports, the panel steps.
    void beat(std::vector<gps::PositionReport> reports) {
        clock.advance(std::chrono::milliseconds(250));
        for (gps::PositionReport& r : reports) {
            r.fix.receivedAt = std::chrono::time_point_cast<std::chrono::milliseconds>(clock.wallTime());
            r.at = r.fix.receivedAt;
        }
        batches.push_back(std::move(reports));
        window->outdoorPanel().tick();
    }

    size_t pointsOnCampus() const {
        size_t n = 0;
        // Adds 1 for each point whose floor is the floor shown; the comparison yields 0 or 1.
        for (const SurveyPoint& p : window->project()->points) n += p.floorId == window->currentFloor()->id;
        return n;
    }

    std::deque<std::vector<gps::PositionReport>> batches;
};

TEST_F(OutdoorWindowTest, RecordsAlongTheFixesPausesAndSaysTheFixState) {
    ASSERT_EQ(window->currentFloor()->name, "campus");
    ASSERT_TRUE(outdoor().startButton->isEnabled());
    EXPECT_EQ(outdoor().startButton->text(), "GPS で記録");
    EXPECT_FALSE(outdoor().pauseButton->isEnabled());

    outdoor().startButton->click();
    ASSERT_TRUE(window->outdoorPanel().recording());
    EXPECT_TRUE(outdoor().timer->isActive());
    EXPECT_TRUE(outdoor().fixState->isVisible());
    EXPECT_EQ(outdoor().startButton->text(), "GPS 記録終了");

    gps::PositionReport connected;
    connected.kind = gps::PositionReport::Kind::Connected;
    // After Connected and before any fix, the panel says there is no fix.
    beat({connected});
    EXPECT_EQ(outdoor().fixState->text().toStdString(), "GPS の測位がありません");
    // Walking east at 2 m/s: a fix every beat, a scan every other.
    for (int i = 0; i < 8; ++i) beat({fix(i * 0.5)});
    EXPECT_NE(outdoor().fixState->text().toStdString().find("GPS 測位中"), std::string::npos);
    const size_t walked = pointsOnCampus();
    // Eight beats cover 2 s and four scans; at least three of them are bracketed by two fixes and
    // stored.
    EXPECT_GE(walked, 3u);
    for (const SurveyPoint& p : window->project()->points) {
        if (p.floorId != window->currentFloor()->id) continue;
        // Fixes run due east of the origin, so every point keeps y 30. The last fix is at 3.5 m,
        // so x stays within 30 to 33.5.
        EXPECT_NEAR(p.at.yM, 30, 1e-6);
        EXPECT_GE(p.at.xM, 30 - 1e-6);
        EXPECT_LE(p.at.xM, 33.5 + 1e-6);
        EXPECT_FALSE(p.readings.empty());
    }
    EXPECT_FALSE(window->project()->track.empty());

    // Paused: fixes still come, no scan is taken.
    outdoor().pauseButton->click();
    EXPECT_EQ(outdoor().pauseButton->text(), "再開");
    // Six paused beats deliver fixes up to 6.5 m, yet the point count must not change.
    for (int i = 8; i < 14; ++i) beat({fix(i * 0.5)});
    EXPECT_EQ(pointsOnCampus(), walked);
    outdoor().pauseButton->click();
    EXPECT_EQ(outdoor().pauseButton->text(), "一時停止");
    for (int i = 14; i < 20; ++i) beat({fix(i * 0.5)});
    const size_t resumed = pointsOnCampus();
    EXPECT_GT(resumed, walked);

    // Too coarse, then gpsd gone: said, and nothing placed meanwhile.
    beat({fix(10, 60)});
    EXPECT_NE(outdoor().fixState->text().toStdString().find("誤差が大きすぎます"), std::string::npos);
    gps::PositionReport lost;
    lost.kind = gps::PositionReport::Kind::Lost;
    lost.detail = "gpsd が終了しました";
    beat({lost});
    EXPECT_EQ(outdoor().fixState->text().toStdString(), "gpsd に接続していません");
    EXPECT_NE(window->statusText().find("gpsd が終了しました"), std::string::npos);
    // Four empty beats with the source lost; scans taken now have no fixes to be placed between.
    for (int i = 0; i < 4; ++i) beat({});
    // The start button, which now reads "GPS 記録終了", ends recording; remaining scans are decided
    // and the timer stops.
    outdoor().startButton->click();
    EXPECT_FALSE(window->outdoorPanel().recording());
    EXPECT_FALSE(outdoor().timer->isActive());
    EXPECT_EQ(pointsOnCampus(), resumed);
    // Scans taken during the coarse fix and the loss are counted as dropped, never stored.
    EXPECT_GT(window->outdoorPanel().dropped(), 0u);
    EXPECT_NE(window->statusText().find("GPS の記録を終えました"), std::string::npos);
}

// Changing to "1F", which has no outdoor area, must disable the start button.
TEST_F(OutdoorWindowTest, OnlyAnOutdoorFloorRecordsWithGps) {
    EXPECT_TRUE(outdoor().startButton->isEnabled());
    const QString indoor = "1F";
    auto* choice = window->controls().project.floorChoice;
    choice->setCurrentIndex(choice->findText(indoor));
    ASSERT_EQ(window->currentFloor()->name, "1F");
    EXPECT_FALSE(outdoor().startButton->isEnabled());
}

}  // namespace
}  // namespace nimbrela::survey
