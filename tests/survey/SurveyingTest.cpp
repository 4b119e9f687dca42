// Surveying from the window's side: stop and go over a few scans, the
// continuous walk from clicks to points, point edits with undo, and the
// plan's geometry.

#include <gtest/gtest.h>

#include <cmath>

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

TEST(PlanGeometry, ZoomsAroundAPlaceAndPansWithinItsBounds) {
    PlanGeometry g(40, 25, 816, 516, 8);
    const ViewPoint cursor{300, 200};
    const PlanPoint under = g.toPlan(cursor);
    g.zoomAround(cursor, 3);
    EXPECT_DOUBLE_EQ(g.zoom(), 3);
    EXPECT_DOUBLE_EQ(g.pixelsPerMetre(), 60);
    // The place under the cursor stays under it, and both ways still agree.
    EXPECT_NEAR(g.toView(under).x, cursor.x, 1e-9);
    EXPECT_NEAR(g.toView(under).y, cursor.y, 1e-9);
    EXPECT_NEAR(g.toPlan(g.toView({31, 2})).xM, 31, 1e-9);
    g.panBy(-120, 45);
    EXPECT_NEAR(g.toView(under).x, cursor.x - 120, 1e-9);
    EXPECT_NEAR(g.toView(under).y, cursor.y + 45, 1e-9);
    // The zoom keeps within its bounds whatever the wheel does.
    for (int i = 0; i < 40; ++i) g.zoomAround(cursor, 2);
    EXPECT_DOUBLE_EQ(g.zoom(), PlanGeometry::kMaxZoom);
    for (int i = 0; i < 80; ++i) g.zoomAround(cursor, 0.5);
    EXPECT_DOUBLE_EQ(g.zoom(), PlanGeometry::kMinZoom);
    g.zoomAround(cursor, 0);
    g.zoomAround(cursor, std::nan(""));
    EXPECT_DOUBLE_EQ(g.zoom(), PlanGeometry::kMinZoom);
}

TEST(PlanGeometry, AResizedViewKeepsTheZoomAndThePlaceAtItsCentre) {
    PlanGeometry g(40, 25, 816, 516, 8);
    g.zoomAround({100, 100}, 4);
    const PlanPoint centre = g.toPlan({408, 258});
    const PlanGeometry r = g.resized(1016, 716);
    EXPECT_NEAR(r.zoom(), 4, 1e-9);
    EXPECT_NEAR(r.toView(centre).x, 508, 1e-9);
    EXPECT_NEAR(r.toView(centre).y, 358, 1e-9);
    // Unzoomed, a resize is a fit.
    const PlanGeometry fitted = PlanGeometry(40, 25, 816, 516, 8).resized(1016, 716);
    EXPECT_NEAR(fitted.toView({0, 0}).x, PlanGeometry(40, 25, 1016, 716).toView({0, 0}).x, 1e-9);
}

TEST(PlanGeometry, TheVisibleGridHasACellPerScreenPixelOverThePlanInView) {
    struct Case {
        double zoom;
        double pixelRatio;
    };
    for (const Case c : {Case{1, 1}, Case{0.5, 1}, Case{4, 1}, Case{20, 1}, Case{4, 2}}) {
        PlanGeometry g(40, 25, 816, 516, 8);
        g.zoomAround({200, 150}, c.zoom);
        const GridSpec grid = g.visibleGrid(c.pixelRatio);
        EXPECT_NEAR(grid.cellM, 1 / (g.pixelsPerMetre() * c.pixelRatio), 1e-12) << c.zoom;
        // Never more cells than the view has pixels, and the cells fall on them.
        EXPECT_LE(grid.columns, std::ceil(816 * c.pixelRatio)) << c.zoom;
        EXPECT_LE(grid.rows, std::ceil(516 * c.pixelRatio)) << c.zoom;
        const ViewPoint corner = g.toView(grid.origin);
        EXPECT_NEAR(corner.x * c.pixelRatio, std::round(corner.x * c.pixelRatio), 1e-6) << c.zoom;
        EXPECT_NEAR(corner.y * c.pixelRatio, std::round(corner.y * c.pixelRatio), 1e-6) << c.zoom;
        // The grid covers what of the plan is in view.
        const PlanPoint viewCorner = g.toPlan({816, 516});
        EXPECT_GE(grid.origin.xM + grid.columns * grid.cellM + 1e-9, std::min(40.0, viewCorner.xM)) << c.zoom;
        EXPECT_GE(grid.origin.yM + grid.rows * grid.cellM + 1e-9, std::min(25.0, viewCorner.yM)) << c.zoom;
        EXPECT_GE(grid.origin.xM, -grid.cellM) << c.zoom;
    }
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
