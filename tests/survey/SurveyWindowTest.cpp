// The survey window on Qt's offscreen platform, on the demo environment:
// its controls and their layout, projects and plans, stop and go and the
// continuous walk, point edits with undo, the maps and the report.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "survey/window/ApNamesDialog.h"
#include "survey/window/PlanView.h"
#include "survey/window/SurveyWindow.h"
#include "SurveyWindowHarness.h"
#include "support/FakeDialogs.h"
#include "support/StopAndGoClicks.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela::survey {
namespace {

namespace fs = std::filesystem;

// Each test gets a shown window of 1120 by 720, with its AP names file kept in the temporary
// folder.
class SurveyWindowTest : public testing::SurveyWindowHarness {
protected:
    void SetUp() override {
        // The AP-names test later reads this file back to check what the window wrote.
        openWindow([this](SurveyWindowServices& s) { s.apNamesFile = path("ap-names.csv"); });
        window->resize(1120, 720);
        // The window must be shown before visibility checks and geometry-based clicks mean
        // anything.
        window->show();
    }

    // A new project with the demo office as floor "3F".
    void demoFloor() { newDemoOffice(); }

    // A click and the timer's ticks until the point is recorded.
    void recordAt(PlanPoint at) { testing::recordStopAndGo(*window, clock, at); }

    // Maps plan metres through the window's current geometry to the nearest whole view pixel.
    // Positions read back from it are therefore only good to about a pixel.
    QPoint viewPointOf(PlanPoint p) const {
        const ViewPoint v = window->planGeometry().toView(p);
        return QPoint(static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)));
    }

    // The wheel turned by `notches` over the plan at `at`.
    void wheelAt(QPoint at, double notches) {
        PlanView* view = controls().planView;
        // A notch is 120 units of vertical angle delta, Qt's usual wheel step. For example, 3
        // notches send 360.
        QWheelEvent e(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, static_cast<int>(notches * 120)),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // `sendEvent` delivers the event at once, so the geometry has already changed when this
        // returns.
        QApplication::sendEvent(view, &e);
    }

    void drag(QPoint from, QPoint to) {
        QTest::mousePress(controls().planView, Qt::LeftButton, {}, from);
        // The move to the midpoint comes before the final one, so the view sees motion between
        // press and release.
        QTest::mouseMove(controls().planView, (from + to) / 2);
        QTest::mouseMove(controls().planView, to);
        QTest::mouseRelease(controls().planView, Qt::LeftButton, {}, to);
    }

    // A right click at `at`, choosing the menu's entry `entry`.
    void chooseFromMenuAt(QPoint at, int entry) {
        // The right click opens the menu and blocks until it closes. The keys are therefore queued
        // to run from the menu's own event loop. The first Down selects entry 0, so `entry` counts
        // from zero.
        QTimer::singleShot(0, [entry] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (int i = 0; i <= entry; ++i) QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(controls().planView, Qt::RightButton, {}, at);
    }

    // For a look by eye: the window as a picture, where the environment asks for it.
    void picture(const std::string& name) {
        QApplication::processEvents();  // the labels' new texts laid out
        // Pictures are saved only when the variable names a folder. Otherwise nothing is written.
        if (const char* folder = std::getenv("NIMBRELA_WINDOW_PICTURES"))
            window->grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromStdString(name) +
                                QStringLiteral(".png"));
    }

};

TEST_F(SurveyWindowTest, ControlsSitInRowsAndShowTheirWholeCaptions) {
    const ProjectControls& p = controls().project;
    const RecordingControls& r = controls().recording;
    const MapControls& m = controls().map;
    // The expected rows, each listed from left to right.
    const std::vector<std::vector<QWidget*>> rows = {
        {p.newButton, p.openButton, p.floorLabel, p.floorChoice, p.addFloorButton, p.importPlanButton, p.demoPlanButton,
         p.scaleButton, m.requirementLabel, m.requirementChoice},
        {r.stopAndGoMode, r.walkMode, r.scansLabel, r.scansPerPoint, r.finishWalkButton, r.scanProgress, r.cancelButton,
         p.undoButton, p.reportButton, p.apNamesButton, p.fitButton},
        {m.mapLabel, m.mapChoice, m.targetLabel, m.targetChoice, m.rangeLabel, m.rangeLow, m.rangeHigh, m.opacityLabel,
         m.opacity, m.apPositions},
    };
    int previousBottom = 0;
    for (const auto& row : rows) {
        // The start value is larger than any top a widget in the window can have.
        int rowTop = 1 << 20, rowBottom = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            const QRect g = row[i]->geometry();
            EXPECT_TRUE(row[i]->isVisible());
            EXPECT_TRUE(window->rect().contains(g)) << i;
            EXPECT_GE(g.width(), row[i]->minimumSizeHint().width()) << i;
            // Each widget starts at or right of the right edge of the one before it, so no two in
            // a row overlap.
            if (i > 0) EXPECT_GE(g.left(), row[i - 1]->geometry().right()) << i;
            rowTop = std::min(rowTop, g.top());
            rowBottom = std::max(rowBottom, g.bottom());
        }
        // Each row must start strictly below the bottom of the row above.
        EXPECT_GT(rowTop, previousBottom);
        previousBottom = rowBottom;
    }
    EXPECT_GT(controls().planView->geometry().top(), previousBottom);
    EXPECT_GT(controls().planView->height(), 400);
    // The map's figures stand beside the status line, under the plan, whole.
    controls().map.estimateError->setText("推定誤差 ±12.3 dB");
    controls().map.passShare->setText("合格 100%");
    QApplication::processEvents();
    for (QLabel* figure : {controls().map.passShare, controls().map.estimateError}) {
        EXPECT_GT(figure->geometry().top(), controls().planView->geometry().bottom());
        EXPECT_GE(figure->width(), figure->sizeHint().width());
        EXPECT_TRUE(window->rect().contains(figure->geometry()));
    }
    // Captions are the ones the user reads.
    EXPECT_EQ(window->windowTitle(), "サイト調査");
    EXPECT_EQ(controls().project.importPlanButton->text(), "図面取込");
    // The list holds every map kind first, followed by the active kinds.
    EXPECT_EQ(controls().map.mapChoice->count(), static_cast<int>(std::size(kAllMapKinds) + std::size(kActiveMapKinds)));
    EXPECT_EQ(controls().map.mapChoice->itemText(6), "チャネル使用率");
    EXPECT_EQ(controls().map.requirementChoice->itemText(1), "音声");
    // Nothing to do before a project is there.
    EXPECT_FALSE(controls().project.addFloorButton->isEnabled());
    EXPECT_FALSE(controls().project.reportButton->isEnabled());
}

TEST_F(SurveyWindowTest, StopAndGoRecordsPointsAndTheMapFollows) {
    demoFloor();
    // Three scans are asked for. Each 250 ms tick takes one scan, so two ticks leave the point
    // unfinished and the third completes it.
    controls().recording.scansPerPoint->setValue(3);
    window->clickAt({5, 5});
    EXPECT_TRUE(controls().recording.cancelButton->isEnabled());
    for (int i = 0; i < 2; ++i) {
        clock.advance(std::chrono::milliseconds(250));
        window->tick();
    }
    EXPECT_GT(controls().recording.scanProgress->value(), 0);
    EXPECT_TRUE(window->recording());  // three scans asked for
    clock.advance(std::chrono::milliseconds(250));
    window->tick();
    EXPECT_FALSE(window->recording());
    // `rfind` at position 0 checks only that the status text starts with the message.
    EXPECT_EQ(window->statusText().rfind("点 1 を記録しました", 0), 0u) << window->statusText();
    // Four more points, making five in all, the number the map's point values are checked against.
    for (PlanPoint p : {PlanPoint{12, 5}, PlanPoint{20, 14}, PlanPoint{30, 20}, PlanPoint{8, 20}}) recordAt(p);
    ASSERT_NE(window->currentMap(), nullptr);
    EXPECT_EQ(window->currentMap()->points.values.size(), 5u);
    EXPECT_EQ(controls().map.estimateError->text().left(6), "推定誤差 ±");

    // The plan view shows the map's colours where the points are.
    const QPoint nearPoint = viewPointOf({12, 7});
    // A pixel near a recorded point must carry a map colour rather than the plain background.
    EXPECT_NE(controls().planView->canvas().pixel(nearPoint.x(), nearPoint.y()), kWhite);

    controls().map.requirementChoice->setCurrentIndex(2);  // data: signal ≥ -72 dBm
    ASSERT_TRUE(window->requirement().has_value());
    EXPECT_GT(window->requirement()->knownCells, 0u);
    EXPECT_EQ(controls().map.passShare->text().left(3), "合格 ");

    // The demo environment reports no noise, so the SNR map assumes one. Its default scale tops
    // out at 50.
    controls().map.mapChoice->setCurrentIndex(2);  // SNR
    EXPECT_TRUE(window->currentMap()->points.noiseAssumed);
    EXPECT_EQ(controls().map.rangeHigh->value(), 50);
    controls().map.rangeHigh->setValue(40);
    // Switching away and back must keep 40, not reset to the default.
    controls().map.mapChoice->setCurrentIndex(0);
    controls().map.mapChoice->setCurrentIndex(2);
    EXPECT_EQ(controls().map.rangeHigh->value(), 40) << "each map keeps its own colour scale";

    // A target from what was heard.
    const int office = controls().map.targetChoice->findText("SSID: Nimbrela-Office");
    ASSERT_GE(office, 0);
    controls().map.targetChoice->setCurrentIndex(office);
    controls().map.apPositions->setChecked(true);
    EXPECT_EQ(controls().map.passShare->text().left(3), "合格 ");
    // A radio's BSSID with its SSID, longer than the list: whole in the tooltip.
    const int radio = controls().map.targetChoice->findText("BSSID: ", Qt::MatchStartsWith);
    ASSERT_GE(radio, 0);
    controls().map.targetChoice->setCurrentIndex(radio);
    EXPECT_EQ(controls().map.targetChoice->toolTip().toStdString(), controls().map.targetChoice->itemText(radio).toStdString());
}

TEST_F(SurveyWindowTest, PointsAreMovedLeftOutDeletedAndEveryChangeUndone) {
    demoFloor();
    for (PlanPoint p : {PlanPoint{5, 5}, PlanPoint{15, 5}, PlanPoint{25, 5}}) recordAt(p);
    const auto& points = window->project()->points;
    // The points are tracked by id, because a delete and its undo can shift their indexes.
    const int64_t first = points[0].id, second = points[1].id;

    // Dragging a point with the mouse moves it.
    QTest::mousePress(controls().planView, Qt::LeftButton, {}, viewPointOf({5, 5}));
    QTest::mouseMove(controls().planView, viewPointOf({7, 9}));
    QTest::mouseRelease(controls().planView, Qt::LeftButton, {}, viewPointOf({7, 9}));
    EXPECT_NEAR(window->project()->pointById(first)->at.xM, 7, 0.2);
    EXPECT_NEAR(window->project()->pointById(first)->at.yM, 9, 0.2);
    EXPECT_EQ(window->project()->points.size(), 3u) << "a press on a point records nothing";

    window->togglePoint(second);
    EXPECT_FALSE(window->project()->pointById(second)->enabled);
    // A left-out point stays in the project but drops out of the map, leaving two values.
    EXPECT_EQ(window->currentMap()->points.values.size(), 2u);
    window->deletePoint(first);
    EXPECT_EQ(window->project()->points.size(), 2u);
    EXPECT_TRUE(controls().project.undoButton->isEnabled());

    // The undos run in reverse order: the delete, then the toggle, then the move. After that the
    // button has nothing left and turns off.
    controls().project.undoButton->click();
    EXPECT_EQ(window->project()->points.size(), 3u);
    controls().project.undoButton->click();
    EXPECT_TRUE(window->project()->pointById(second)->enabled);
    controls().project.undoButton->click();
    EXPECT_EQ(window->project()->pointById(first)->at, (PlanPoint{5, 5}));
    EXPECT_FALSE(controls().project.undoButton->isEnabled());
}

// While a walk is under way every click on the plan is a turn, also one on
// a recorded point: the point is not dragged.
TEST_F(SurveyWindowTest, DuringAWalkAClickOnAPointIsATurnNotADrag) {
    demoFloor();
    recordAt({5, 5});
    const int64_t first = window->project()->points[0].id;
    controls().recording.walkMode->setChecked(true);
    // In walk mode the first click on the plan starts the walk.
    QTest::mouseClick(controls().planView, Qt::LeftButton, {}, viewPointOf({20, 12}));
    ASSERT_TRUE(window->recording());
    for (int i = 0; i < 4; ++i) {
        clock.advance(std::chrono::seconds(1));
        window->tick();
    }
    // Mid-walk, a press on the recorded point is taken as a turn. So the point must stay at (5,
    // 5).
    QTest::mousePress(controls().planView, Qt::LeftButton, {}, viewPointOf({5, 5}));
    QTest::mouseMove(controls().planView, viewPointOf({9, 9}));
    QTest::mouseRelease(controls().planView, Qt::LeftButton, {}, viewPointOf({9, 9}));
    EXPECT_EQ(window->project()->pointById(first)->at, (PlanPoint{5, 5}));
    controls().recording.finishWalkButton->click();
    EXPECT_FALSE(window->recording());
    EXPECT_GT(window->project()->points.size(), 1u) << window->statusText();
}

TEST_F(SurveyWindowTest, AContinuousWalkPlacesItsScansAlongTheClicks) {
    demoFloor();
    controls().recording.walkMode->setChecked(true);
    // In walk mode the scans-per-point setting has no effect, so it is disabled.
    EXPECT_FALSE(controls().recording.scansPerPoint->isEnabled());
    window->clickAt({2, 12});
    EXPECT_TRUE(controls().recording.finishWalkButton->isEnabled());
    // Eight seconds on the first leg and four on the second. Each tick lets the walk take scans
    // along the current leg.
    for (int i = 0; i < 8; ++i) {
        clock.advance(std::chrono::seconds(1));
        window->tick();
    }
    window->clickAt({10, 12});
    for (int i = 0; i < 4; ++i) {
        clock.advance(std::chrono::seconds(1));
        window->tick();
    }
    // The last click ends the second leg. Finishing then places the collected scans along both
    // legs.
    window->clickAt({10, 16});
    controls().recording.finishWalkButton->click();
    EXPECT_FALSE(window->recording());
    const auto& points = window->project()->points;
    ASSERT_GE(points.size(), 10u) << window->statusText();
    for (const SurveyPoint& p : points) {
        // Both legs run along an axis. A point placed on them must have the leg's fixed coordinate
        // exactly and the other within the leg's ends.
        const bool firstLeg = p.at.yM == 12 && p.at.xM >= 2 && p.at.xM <= 10;
        const bool secondLeg = p.at.xM == 10 && p.at.yM >= 12 && p.at.yM <= 16;
        EXPECT_TRUE(firstLeg || secondLeg) << p.at.xM << "," << p.at.yM;
    }
    EXPECT_NE(window->statusText().find("点を記録しました"), std::string::npos);
}

TEST_F(SurveyWindowTest, RecordingWaitsForAFloorAndAScale) {
    window->clickAt({1, 1});
    // With no project open, a click only shows a message about the project.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("プロジェクト"), std::string::npos);
    ASSERT_TRUE(window->createProjectFile(path("p.nimsurvey")));
    window->clickAt({1, 1});
    // Once a project exists but has no floor, the message turns to adding a floor, and still
    // nothing is recorded.
    EXPECT_NE(dialogs.shown.back().text.find("階の追加"), std::string::npos);
    EXPECT_FALSE(window->recording());
}

// Plan files of every kind the window takes, made here.
void writePlans(const QTemporaryDir& dir) {
    // The PNG, JPEG and SVG plans are all 400 by 250 pixels. The PDF has two pages, and
    // `notes.txt` is not a plan.
    QImage image(400, 250, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawRect(10, 10, 380, 230);
    image.save(dir.filePath("plan.png"), "PNG");
    image.save(dir.filePath("plan.jpg"), "JPEG");
    std::ofstream(dir.filePath("plan.svg").toStdString())
        << "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='250'><rect x='10' y='10' width='380' "
           "height='230' fill='none' stroke='black'/></svg>";
    QPdfWriter pdf(dir.filePath("plan.pdf"));
    QPainter p(&pdf);
    p.drawRect(100, 100, 2000, 1200);
    pdf.newPage();
    p.drawRect(100, 100, 3000, 1200);
    p.end();
    std::ofstream(dir.filePath("notes.txt").toStdString()) << "not a plan";
}

TEST_F(SurveyWindowTest, PlansOfEveryFormatAreImportedAndScaledByTwoClicks) {
    writePlans(dir);
    ASSERT_TRUE(window->createProjectFile(path("p.nimsurvey")));
    dialogs.inputs.push_back("1F");
    window->addFloor();
    for (const char* name : {"plan.png", "plan.jpg", "plan.svg"}) {
        files.answers.push_back(path(name));
        controls().project.importPlanButton->click();
        EXPECT_EQ(window->currentFloor()->planKind, PlanKind::Image) << name;
        // Before a scale is set the floor counts one metre per pixel. Its width in metres
        // therefore equals the image's 400 pixels.
        EXPECT_EQ(window->currentFloor()->widthM, 400) << name;
    }
    // A PDF of two pages asks which one.
    files.answers.push_back(path("plan.pdf"));
    // The answer "2" is given in advance for the page prompt. The page is stored counting from
    // zero, as 1.
    dialogs.inputs.push_back("2");
    controls().project.importPlanButton->click();
    EXPECT_EQ(dialogs.prompts.back(), "取り込むページ (1〜2):");
    EXPECT_EQ(window->currentFloor()->planFormat, "pdf");
    EXPECT_EQ(window->currentFloor()->planPage, 1);
    const size_t messages = dialogs.shown.size();
    // The text file is refused with one message and leaves the floor as it was.
    files.answers.push_back(path("notes.txt"));
    controls().project.importPlanButton->click();
    EXPECT_EQ(dialogs.shown.size(), messages + 1);
    EXPECT_EQ(window->currentFloor()->planFormat, "pdf") << "a refused file changes nothing";

    // Before a scale, no point; then two clicks 10 m apart set it.
    window->clickAt({50, 50});
    EXPECT_NE(dialogs.shown.back().text.find("縮尺"), std::string::npos);
    const double widthPx = window->currentFloor()->widthM;
    controls().project.scaleButton->click();
    window->clickAt({0, 0});
    dialogs.inputs.push_back("20");
    // The two clicks are 200 pixels apart and 20 m is entered. That gives 20 / 200 = 0.1 m per
    // pixel, and a width of 400 × 0.1 = 40 m.
    window->clickAt({widthPx / 2, 0});
    EXPECT_NEAR(window->currentFloor()->metresPerPixel, 20 / (widthPx / 2), 1e-9);
    EXPECT_NEAR(window->currentFloor()->widthM, 40, 1e-9);
    recordAt({5, 5});
    EXPECT_EQ(window->project()->points.size(), 1u);
}

TEST_F(SurveyWindowTest, TheReportIsAPdfThatPdfinfoReadsWithMapsAndReadingsBeside) {
    demoFloor();
    for (PlanPoint p : {PlanPoint{5, 5}, PlanPoint{15, 10}, PlanPoint{25, 15}, PlanPoint{35, 20}}) recordAt(p);
    files.answers.push_back(path("report.pdf"));
    controls().project.reportButton->click();
    ASSERT_TRUE(fs::exists(path("report.pdf"))) << window->statusText();
    // The report also writes a PNG for each map, named by floor and map, beside the PDF.
    for (const char* map : {"signal", "secondary", "snr", "overlap", "rate"}) {
        EXPECT_TRUE(fs::exists(path(std::string("report_3F_") + map + ".png"))) << map;
    }
    std::ifstream csv(path("report_readings.csv"));
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header, "point,floor,x_m,y_m,time,enabled,bssid,ssid,band,ch,rssi");

    const std::string info = path("pdfinfo.txt");
    // `pdfinfo` from poppler-utils must be installed. Its output and errors go to a file so the
    // page count can be read.
    const int rc = std::system(("pdfinfo '" + path("report.pdf") + "' > '" + info + "' 2>&1").c_str());
    ASSERT_EQ(rc, 0) << "pdfinfo (poppler-utils) rejects the report";
    std::ifstream in(info);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // A summary, five maps, two requirements and the AP table.
    const auto pages = text.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << text;
    // At least 9 pages: 1 summary, 5 maps, 2 requirements and the AP table.
    EXPECT_GE(std::stoi(text.substr(pages + 6)), 9) << text;
}

TEST_F(SurveyWindowTest, AFileThatIsNotAProjectIsRefusedWithAMessage) {
    // The file has the project extension but not project contents. It must be refused with no
    // project left open.
    const std::string notes = path("notes.nimsurvey");
    std::ofstream(notes) << "notes";
    files.answers.push_back(notes);
    controls().project.openButton->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("ではありません"), std::string::npos);
    EXPECT_EQ(window->project(), nullptr);
}

// --- zoom and pan ---------------------------------------------------------------

TEST_F(SurveyWindowTest, TheWheelZoomsAroundTheCursorAndTheMapFollowsAtTheScreensResolution) {
    demoFloor();
    for (PlanPoint p : {PlanPoint{5, 5}, PlanPoint{15, 10}, PlanPoint{25, 15}, PlanPoint{35, 20}}) recordAt(p);
    PlanView* view = controls().planView;
    const QPoint cursor = viewPointOf({15, 10});
    // The plan place under the cursor before zooming. Each zoom must keep this place under the
    // cursor.
    const PlanPoint under = window->planGeometry().toPlan({static_cast<double>(cursor.x()), static_cast<double>(cursor.y())});
    const double fitted = window->planGeometry().pixelsPerMetre();
    // The notches sum to a net -2. Each step also checks the anchor and the map's resolution.
    for (const double notches : {3.0, 8.0, -13.0}) {
        wheelAt(cursor, notches);
        const PlanGeometry& g = window->planGeometry();
        // The place under the cursor stays there.
        EXPECT_NEAR(g.toView(under).x, cursor.x(), 1e-6) << notches;
        EXPECT_NEAR(g.toView(under).y, cursor.y(), 1e-6) << notches;
        // The map is worked out anew for what is in view: a cell to a pixel, no more cells than pixels.
        const GridSpec& grid = window->currentMap()->grid.spec;
        // One cell is one device pixel in metres, so the map is never coarser than the screen.
        EXPECT_NEAR(grid.cellM, 1 / (g.pixelsPerMetre() * view->devicePixelRatioF()), 1e-9) << notches;
        EXPECT_LE(grid.columns, std::ceil(view->width() * view->devicePixelRatioF())) << notches;
        EXPECT_LE(grid.rows, std::ceil(view->height() * view->devicePixelRatioF())) << notches;
    }
    // Each notch scales by 1.25. A net -2 leaves 1.25⁻² = 0.64 of the fitted scale.
    EXPECT_NEAR(window->planGeometry().pixelsPerMetre(), fitted * std::pow(1.25, -2), 1e-6);

    // Zoomed far in, the map still has a colour at the cursor (it is not a blur of a coarse raster).
    wheelAt(cursor, 14);
    EXPECT_GT(window->planGeometry().zoom(), 10);
    // 30 pixels off the cursor, still inside the estimated area, the canvas must be coloured.
    EXPECT_NE(view->canvas().pixel(cursor.x() + 30, cursor.y() + 30), kWhite);
    EXPECT_LT(window->currentMap()->grid.spec.cellM, 0.01);

    // The button and its key show the whole plan again.
    controls().project.fitButton->click();
    EXPECT_DOUBLE_EQ(window->planGeometry().zoom(), 1);
    EXPECT_DOUBLE_EQ(window->planGeometry().pixelsPerMetre(), fitted);
    wheelAt(cursor, 4);
    window->activateWindow();
    // Ctrl+0 reaches the button only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    // The button's key clicks it after a short show of the press.
    for (int i = 0; i < 50 && window->planGeometry().zoom() != 1; ++i) QTest::qWait(20);
    EXPECT_DOUBLE_EQ(window->planGeometry().zoom(), 1);
}

TEST_F(SurveyWindowTest, DraggingTheEmptyPlanPansAndAClickThereStillRecords) {
    demoFloor();
    recordAt({5, 5});
    // Four notches in around the middle, so the pan is checked at a zoom other than the fitted
    // one.
    wheelAt(viewPointOf({20, 12}), 4);
    picture("survey_zoomed");
    const QPoint from = viewPointOf({20, 12});
    // The drag starts on empty plan, so it pans. The same plan place must move by the drag's 90
    // and -50 pixels.
    drag(from, from + QPoint(90, -50));
    const QPoint moved = viewPointOf({20, 12});
    EXPECT_NEAR(moved.x(), from.x() + 90, 1);
    EXPECT_NEAR(moved.y(), from.y() - 50, 1);
    EXPECT_EQ(window->project()->points.size(), 1u) << "a pan records nothing";
    EXPECT_FALSE(window->recording());
    EXPECT_EQ(window->project()->pointById(window->project()->points[0].id)->at, (PlanPoint{5, 5}));

    // A click where nothing is records there, at this zoom as at any.
    const QPoint place = viewPointOf({22, 14});
    QTest::mouseClick(controls().planView, Qt::LeftButton, {}, place);
    ASSERT_TRUE(window->recording());
    // Up to 20 ticks of 250 ms. The loop ends as soon as the point is recorded.
    for (int i = 0; i < 20 && window->recording(); ++i) {
        clock.advance(std::chrono::milliseconds(250));
        window->tick();
    }
    ASSERT_EQ(window->project()->points.size(), 2u);
    const PlanPoint at = window->project()->points[1].at;
    // One screen pixel in metres is how close the recorded place can be to the clicked one.
    const double pixelM = 1 / window->planGeometry().pixelsPerMetre();
    EXPECT_NEAR(at.xM, 22, pixelM);
    EXPECT_NEAR(at.yM, 14, pixelM);
}

TEST_F(SurveyWindowTest, PointsAreDraggedAndRightClickedAtEveryZoom) {
    demoFloor();
    recordAt({10, 8});
    const int64_t id = window->project()->points[0].id;
    PlanPoint at{10, 8};
    for (const double zoom : {0.5, 1.0, 3.0, 12.0}) {
        // Fitting first makes each `zoomAround` factor absolute rather than stacked on the last
        // round.
        controls().project.fitButton->click();
        controls().planView->zoomAround(viewPointOf(at), zoom);
        ASSERT_NEAR(window->planGeometry().zoom(), zoom, 1e-9);
        const double pixelM = 1 / window->planGeometry().pixelsPerMetre();
        // Far enough to be a drag at every zoom.
        const PlanPoint to{at.xM + 8 * pixelM, at.yM + 5 * pixelM};
        drag(viewPointOf(at), viewPointOf(to));
        const SurveyPoint* p = window->project()->pointById(id);
        EXPECT_NEAR(p->at.xM, to.xM, pixelM) << zoom;
        EXPECT_NEAR(p->at.yM, to.yM, pixelM) << zoom;
        EXPECT_EQ(window->project()->points.size(), 1u) << zoom;
        // The next round starts from where the point now is.
        at = p->at;
        // Its menu: left out of the maps, then taken back.
        chooseFromMenuAt(viewPointOf(at), 0);
        EXPECT_FALSE(window->project()->pointById(id)->enabled) << zoom;
        chooseFromMenuAt(viewPointOf(at), 0);
        EXPECT_TRUE(window->project()->pointById(id)->enabled) << zoom;
    }
}

TEST_F(SurveyWindowTest, OnASmallLaptopScreenTheZoomedMapHasACellToEachPixel) {
    window->resize(1366, 768);
    demoFloor();
    // Twelve points on a grid: x at 4, 14, 24 and 34, and y at 4, 13 and 22.
    for (double x = 4; x < 40; x += 10)
        for (double y = 4; y < 25; y += 9) recordAt({x, y});
    picture("survey_1366_fitted");
    const QPoint centre = viewPointOf({20, 12});
    wheelAt(centre, 6);
    picture("survey_1366_zoomed");
    // Under the plan, how the BSS heard most was estimated, all of them in the tooltip.
    const std::vector<std::string> fits = fitLines(*window->currentMap());
    ASSERT_FALSE(fits.empty());
    EXPECT_EQ(controls().map.fitSummary->text().toStdString().rfind(fits.front(), 0), 0u);
    // The tooltip holds one line per fit, capped at 20. Its newlines plus one counts those lines.
    EXPECT_EQ(static_cast<size_t>(controls().map.fitSummary->toolTip().count(QLatin1Char('\n'))) + 1,
              std::min<size_t>(fits.size(), 20));
    // As many cells as the view has pixels over the plan, whatever the zoom.
    const GridSpec& grid = window->currentMap()->grid.spec;
    // The grid must have more columns than half the view's width. Its cell must also match one
    // device pixel exactly.
    EXPECT_GT(grid.columns, controls().planView->width() / 2);
    EXPECT_NEAR(grid.cellM * window->planGeometry().pixelsPerMetre() * controls().planView->devicePixelRatioF(), 1,
                1e-9);
}

// --- AP names -------------------------------------------------------------------

TEST_F(SurveyWindowTest, NamedApsShowInTheTargetsAndAreWrittenForTheScanWindow) {
    demoFloor();
    recordAt({10, 8});
    const MacAddress bssid = window->project()->bsses.front().bssid;
    ApNamePattern box = ApNamePattern::of(bssid);
    // Widens the pattern from this BSSID to every value of its last byte.
    box.lastLow = 0;
    box.lastHigh = 255;
    const ApNames names({{box, "会議室の箱"}});
    window->setApNames(names);
    EXPECT_EQ(window->project()->apNames, names);
    bool shown = false;
    for (int i = 0; i < controls().map.targetChoice->count(); ++i)
        shown |= controls().map.targetChoice->itemText(i).contains(QStringLiteral("会議室の箱 (") +
                                                                     QString::fromStdString(bssid.text()));
    EXPECT_TRUE(shown);
    // Setting the names also writes them to the AP names file given in the fixture's services.
    EXPECT_EQ(readApNamesFile(path("ap-names.csv")), names);
    // Kept in the project.
    ASSERT_TRUE(window->openProjectFile(path("office.nimsurvey")));
    EXPECT_EQ(window->project()->apNames, names);
}

TEST_F(SurveyWindowTest, TheDialogEditsTheNamesAndTakesThemFromCsvAndWritesThemBack) {
    const ApNames start({{*ApNamePattern::parse("02:00:5E:00:01:*"), "Box 1"}});
    ApNamesDialog dialog(start, files);
    ASSERT_EQ(dialog.table()->rowCount(), 1);
    dialog.addRow();
    // Lower-case hex and a last-byte range are accepted, so A1, inside a0 to a3, is named "Lab".
    dialog.table()->item(1, 0)->setText(QStringLiteral("02:00:5e:00:02:a0-a3"));
    dialog.table()->item(1, 1)->setText(QStringLiteral("Lab"));
    dialog.addRow();
    dialog.table()->item(2, 0)->setText(QStringLiteral("nonsense"));
    dialog.table()->item(2, 1)->setText(QStringLiteral("Nowhere"));
    ApNamesRead read = dialog.names();
    // The nonsense row is left out of the rules and reported as one problem.
    EXPECT_EQ(read.names.rules().size(), 2u);
    EXPECT_EQ(read.names.nameOf(*MacAddress::parse("02:00:5E:00:02:A1")), "Lab");
    ASSERT_EQ(read.problems.size(), 1u);
    dialog.table()->setCurrentCell(2, 0);
    // With that row removed, the table reads back without problems.
    dialog.removeSelectedRows();
    EXPECT_TRUE(dialog.names().problems.empty());

    files.answers.push_back(path("out.csv"));
    dialog.exportCsv();
    // Exporting and reading the file back must give the same names the dialog holds.
    EXPECT_EQ(readApNamesFile(path("out.csv")), dialog.names().names) << dialog.statusText();
    {
        std::ofstream csv(path("in.csv"));
        csv << "BSSID,Name\n02:00:5E:00:03:07,Corridor\nbad line\n";
    }
    files.answers.push_back(path("in.csv"));
    dialog.importCsv();
    ASSERT_EQ(dialog.table()->rowCount(), 1);
    EXPECT_EQ(dialog.rows()[0].name, "Corridor");
    EXPECT_NE(dialog.statusText().find("line 3"), std::string::npos) << dialog.statusText();
    // A file that cannot be written is said.
    files.answers.push_back(path("no/such/folder/out.csv"));
    dialog.exportCsv();
    // An unwritable path is named in the dialog's status text.
    EXPECT_NE(dialog.statusText().find("no/such/folder"), std::string::npos) << dialog.statusText();
}

}  // namespace
}  // namespace nimbrela::survey
