// The survey window's planning mode on Qt's offscreen platform: walls drawn
// with the mouse, planned APs placed, dragged, copied, deleted and undone,
// the design kept in the project, and the predicted map over the plan.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>

#include "support/FakeDialogs.h"
#include "survey/planning/DemoDesign.h"
#include "survey/project/DesignStore.h"
#include "survey/window/PlanView.h"
#include "survey/window/PlanningPanel.h"
#include "survey/window/SurveyWindow.h"
#include "SurveyWindowHarness.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela::survey {
namespace {

class PlanningWindowTest : public testing::SurveyWindowHarness {
protected:
    void SetUp() override {
        openWindow();
        window->resize(1120, 720);
        window->show();
        newDemoOffice();
        planning().controls().planMode->click();
        ASSERT_TRUE(planning().active());
    }
    PlanningPanel& planning() { return window->planning(); }
    std::string path() const { return SurveyWindowHarness::path("office.nimsurvey"); }
    // Where a place of the plan is on the screen, by the plan view's own mapping.
    QPoint screenOf(PlanPoint p) const {
        const ViewPoint v = window->planGeometry().toView(p);
        return QPoint(static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)));
    }
    void clickAt(PlanPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mouseClick(window->controls().planView, Qt::LeftButton, keys, screenOf(p));
    }
    // The design as the project file holds it.
    FloorDesign stored() {
        auto opened = ProjectStore::open(path());
        EXPECT_TRUE(opened.store) << opened.error;
        const DesignRead read = loadDesign(*opened.store, window->currentFloor()->id);
        return read.design.value_or(FloorDesign{});
    }

};

TEST_F(PlanningWindowTest, WallsAreDrawnEndToEndAndStraightWithShift) {
    const PlanningControls& c = planning().controls();
    EXPECT_TRUE(c.tool->isVisible());
    c.material->setCurrentIndex(3);  // glass
    clickAt({5, 5});
    clickAt({15, 5.3});
    // Shift keeps the second wall straight down from where the first ended.
    clickAt({15.6, 12}, Qt::ShiftModifier);
    const FloorDesign& d = planning().design();
    ASSERT_EQ(d.walls.size(), 2u);
    EXPECT_NEAR(d.walls[0].b.xM, 15, 0.1);
    EXPECT_EQ(d.walls[1].a, d.walls[0].b);
    EXPECT_EQ(d.walls[1].b.xM, d.walls[1].a.xM);
    EXPECT_NEAR(d.walls[1].b.yM, 12, 0.1);
    EXPECT_EQ(d.walls[0].material, 3u);
    EXPECT_EQ(stored().walls, d.walls);

    // A right click ends the chain: the next click starts a new wall.
    QTest::mouseClick(window->controls().planView, Qt::RightButton, Qt::NoModifier, screenOf({20, 20}));
    clickAt({30, 20});
    EXPECT_EQ(planning().design().walls.size(), 2u);
    c.undo->click();
    EXPECT_EQ(planning().design().walls.size(), 1u);
    EXPECT_EQ(stored().walls.size(), 1u);
    c.demoWalls->click();
    EXPECT_EQ(planning().design().walls, demoWalls());
}

TEST_F(PlanningWindowTest, ApsArePlacedDraggedCopiedDeletedAndUndone) {
    const PlanningControls& c = planning().controls();
    planning().setTool(PlanningPanel::Tool::Aps);
    clickAt({10, 10});
    ASSERT_EQ(planning().design().aps.size(), 1u);
    // A drag moves it.
    QWidget* view = window->controls().planView;
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, screenOf({10, 10}));
    QTest::mouseMove(view, screenOf({14, 12}));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, screenOf({14, 12}));
    ASSERT_EQ(planning().design().aps.size(), 1u);
    EXPECT_NEAR(planning().design().aps[0].at.xM, 14, 0.1);
    EXPECT_NEAR(planning().design().aps[0].at.yM, 12, 0.1);
    EXPECT_TRUE(c.copyAp->isEnabled());
    c.copyAp->click();
    EXPECT_EQ(planning().design().aps.size(), 2u);
    c.remove->click();
    EXPECT_EQ(planning().design().aps.size(), 1u);
    EXPECT_EQ(stored().aps.size(), 1u);
    c.undo->click();
    c.undo->click();
    c.undo->click();
    EXPECT_NEAR(planning().design().aps[0].at.xM, 10, 0.1);

    // The predicted map replaces the survey's, and the mode gives the mouse back.
    c.predicted->click();
    ASSERT_NE(window->controls().planView->canvas().image().pixel(screenOf({10, 12})), qRgb(255, 255, 255));
    c.planMode->click();
    EXPECT_FALSE(planning().active());
    EXPECT_FALSE(c.tool->isVisible());
    clickAt({20, 20});
    EXPECT_EQ(planning().design().aps.size(), 1u);
}

// The pages of a PDF, as pdfinfo counts them.
int pdfPages(const std::string& pdf) {
    const std::string info = pdf + ".txt";
    if (std::system(("pdfinfo '" + pdf + "' > '" + info + "' 2>&1").c_str()) != 0) return -1;
    std::ifstream in(info);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto pages = text.find("Pages:");
    return pages == std::string::npos ? -1 : std::stoi(text.substr(pages + 6));
}

TEST_F(PlanningWindowTest, TheReportGainsThePredictionAndThePlannedAps) {
    files.answers.push_back(dir.filePath("before.pdf").toStdString());
    window->controls().project.reportButton->click();
    const int before = pdfPages(dir.filePath("before.pdf").toStdString());
    ASSERT_GT(before, 0);
    planning().useDemoWalls();
    planning().setTool(PlanningPanel::Tool::Aps);
    clickAt({10, 12});
    files.answers.push_back(dir.filePath("after.pdf").toStdString());
    window->controls().project.reportButton->click();
    EXPECT_EQ(pdfPages(dir.filePath("after.pdf").toStdString()), before + 2);
}

}  // namespace
}  // namespace nimbrela::survey
