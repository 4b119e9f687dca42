// Surveying from the window's side: stop and go over a few scans, the
// continuous walk from clicks to points, point edits with undo, and the
// plan's geometry.

#include <gtest/gtest.h>

#include "DemoSurvey.h"
#include "survey/recording/ContinuousWalk.h"
#include "survey/maps/PlanGeometry.h"
#include "survey/window/PointEditor.h"
#include "survey/recording/StopAndGo.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela::survey {
namespace {

using namespace layout;

// A fake adapter whose list changes only when a scan is done, some time after the request.
struct SlowAdapter {
    FakeWlanService service;
    WlanClient client{service};
    int rssi = -60;

    SlowAdapter() {
        service.interfaces = encodeInterfaceList({{Guid{7}, u"wlan0", kStateConnected}});
        client.pickBestInterface();
        hear(-60);
    }
    void hear(int level) {
        rssi = level;
        BssFields b;
        b.ssid = {'L', 'a', 'b'};
        b.bssid = {0x02, 0, 0, 0, 0, 1};
        b.rssiDbm = level;
        b.centerFrequencyKhz = 5180000;
        service.bssList = encodeBssList({b});
    }
};

TEST(StopAndGo, TakesEachScanOnlyWhenItsResultsAreFreshAndAveragesThem) {
    SlowAdapter adapter;
    StopAndGo sg({.scans = 2, .longestWaitMs = 5000});
    sg.start(adapter.client, {3, 4}, 0);
    EXPECT_EQ(adapter.service.scannedGuids.size(), 1u);
    EXPECT_FALSE(sg.tick(adapter.client, 250));  // nothing new yet
    EXPECT_NEAR(sg.progress(2500), 0.25, 1e-9);
    adapter.hear(-50);
    EXPECT_FALSE(sg.tick(adapter.client, 1000));  // the first scan is in, the second asked for
    EXPECT_EQ(sg.scansTaken(), 1);
    EXPECT_EQ(adapter.service.scannedGuids.size(), 2u);
    // A radio that hears the same again is taken after the longest wait.
    EXPECT_FALSE(sg.tick(adapter.client, 5999));
    EXPECT_TRUE(sg.tick(adapter.client, 6000));
    EXPECT_FALSE(sg.active());
    const auto heard = sg.result();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].rssiDbm, -50);
    EXPECT_EQ(heard[0].noiseDbm, std::nullopt);  // this adapter gives no noise figure
    EXPECT_EQ(sg.at(), (PlanPoint{3, 4}));
}

// The adapter's noise figure, read when the last scan is in, goes with the
// readings on its channel's band.
TEST(StopAndGo, KeepsTheAdaptersNoiseFigure) {
    SlowAdapter adapter;
    adapter.service.queries[WlanOpcode::NoiseFloor] = encodeNoiseFloor(-91, 5180);
    StopAndGo sg({.scans = 1, .longestWaitMs = 5000});
    sg.start(adapter.client, {0, 0}, 0);
    adapter.hear(-55);
    EXPECT_TRUE(sg.tick(adapter.client, 100));
    const auto heard = sg.result();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].noiseDbm, -91);
}

TEST(StopAndGo, ACancelledPointTakesNoMoreScans) {
    SlowAdapter adapter;
    StopAndGo sg;
    sg.start(adapter.client, {1, 1}, 0);
    sg.cancel();
    adapter.hear(-40);
    EXPECT_FALSE(sg.tick(adapter.client, 100));
    EXPECT_EQ(adapter.service.scannedGuids.size(), 1u);
}

// At once, for the command line: each scan is read after its wait, fresh or
// not, and the noise figure goes with the average.
TEST(StopAndGo, TakesAWholePointAtOnceReadingEachScanAfterItsWait) {
    SlowAdapter adapter;
    adapter.service.queries[WlanOpcode::NoiseFloor] = encodeNoiseFloor(-91, 5180);
    StopAndGo sg({.scans = 3, .longestWaitMs = 5000});
    std::vector<int> levels = {-50, -50, -62};
    int waits = 0;
    const auto heard =
        sg.takeAll(adapter.client, {2, 6}, [&] { adapter.hear(levels.at(static_cast<size_t>(waits++))); });
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(adapter.service.scannedGuids.size(), 3u);
    EXPECT_EQ(sg.scansTaken(), 3);
    EXPECT_FALSE(sg.active());
    EXPECT_EQ(sg.at(), (PlanPoint{2, 6}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].rssiDbm, -54);
    EXPECT_EQ(heard[0].noiseDbm, -91);
}

ApEntry heardAt(int rssi) {
    ApEntry e;
    e.bssid = MacAddress(0x02, 0, 0, 0, 0, 0x01);
    e.band = Band::Ghz5;
    e.channel = 36;
    e.rssiDbm = rssi;
    return e;
}

SurveyTime second(int s) { return SurveyTime(std::chrono::seconds(1'760'000'000 + s)); }

TEST(ContinuousWalk, ScansBecomePointsAlongTheWalk) {
    ContinuousWalk walk;
    walk.addScan(second(0), {heardAt(-30)});  // before the start: not kept
    walk.click({0, 0}, second(1));
    walk.addScan(second(3), {heardAt(-50)});
    walk.click({8, 0}, second(5));
    walk.addScan(second(6), {heardAt(-60)});
    walk.click({8, 4}, second(7));
    walk.addScan(second(8), {heardAt(-70)});  // after the end
    const auto points = walk.finish();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].at, (PlanPoint{4, 0}));
    EXPECT_EQ(points[0].heard.at(0).rssiDbm, -50);
    EXPECT_EQ(points[1].at, (PlanPoint{8, 2}));
    EXPECT_EQ(points[1].time, second(6));
    EXPECT_FALSE(walk.started());
}

TEST(ContinuousWalk, EachScanKeepsTheNoiseFigureOfItsTime) {
    ContinuousWalk walk;
    walk.click({0, 0}, second(0));
    walk.addScan(second(1), {heardAt(-50)}, NoiseFloor{-93, 5180});
    walk.addScan(second(2), {heardAt(-52)});
    walk.click({4, 0}, second(3));
    const auto points = walk.finish();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].heard.at(0).noiseDbm, -93);
    EXPECT_EQ(points[1].heard.at(0).noiseDbm, std::nullopt);
}

TEST(PointEditor, EveryChangeIsUndoneInTurnAndStaysInTheFile) {
    DemoSurvey survey;
    const int64_t a = survey.recordAt({5, 5}), b = survey.recordAt({10, 5});
    PointEditor editor(survey.store());
    const SurveyPoint original = *survey.project().pointById(a);
    ASSERT_TRUE(editor.move(a, {6, 6}).ok());
    ASSERT_TRUE(editor.setEnabled(b, false).ok());
    ASSERT_TRUE(editor.remove(a).ok());
    EXPECT_EQ(survey.project().pointById(a), nullptr);
    EXPECT_FALSE(editor.remove(a).ok());

    ASSERT_TRUE(editor.undo().ok());
    EXPECT_EQ(survey.project().pointById(a)->at, (PlanPoint{6, 6}));
    ASSERT_TRUE(editor.undo().ok());
    EXPECT_TRUE(survey.project().pointById(b)->enabled);
    ASSERT_TRUE(editor.undo().ok());
    EXPECT_EQ(*survey.project().pointById(a), original);
    EXPECT_FALSE(editor.canUndo());
}

TEST(PlanGeometry, FitsTheFloorAndMapsBothWays) {
    const PlanGeometry g(40, 25, 816, 516, 8);
    EXPECT_DOUBLE_EQ(g.pixelsPerMetre(), 20);
    const ViewPoint corner = g.toView({0, 0});
    EXPECT_DOUBLE_EQ(corner.x, 8);
    EXPECT_DOUBLE_EQ(corner.y, 8);
    const PlanPoint back = g.toPlan(g.toView({12.5, 7}));
    EXPECT_NEAR(back.xM, 12.5, 1e-9);
    EXPECT_NEAR(back.yM, 7, 1e-9);
    // A taller view centres the floor vertically.
    EXPECT_DOUBLE_EQ(PlanGeometry(40, 25, 816, 716, 8).toView({0, 0}).y, 108);
    EXPECT_FALSE(g.contains({-0.1, 3}));
}

TEST(PlanGeometry, ClicksFindTheNearestPointAndTwoPlacesSetTheScale) {
    DemoSurvey survey;
    const int64_t a = survey.recordAt({5, 5});
    survey.recordAt({6, 5});
    EXPECT_EQ(pointNear(survey.project(), survey.floorId(), {5.3, 5}, 0.5), a);
    EXPECT_FALSE(pointNear(survey.project(), survey.floorId(), {5.5, 6}, 0.5).has_value());
    EXPECT_FALSE(pointNear(survey.project(), survey.floorId() + 1, {5, 5}, 0.5).has_value());
    EXPECT_DOUBLE_EQ(*scaleFromTwoPlaces(400, 10), 0.025);
    EXPECT_FALSE(scaleFromTwoPlaces(0, 10).has_value());
    EXPECT_FALSE(scaleFromTwoPlaces(400, -1).has_value());
}

}  // namespace
}  // namespace nimbrela::survey
