#pragma once

// The survey window on the demo environment, with fake dialogs, file chooser
// and clock in a temporary folder: what every window test of the survey needs.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "support/FakeDialogs.h"
#include "survey/window/SurveyWindow.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela::testing {

using survey::PlanKind;
using survey::SurveyControls;
using survey::SurveyWindow;
using survey::SurveyWindowServices;

class SurveyWindowHarness : public ::testing::Test {
protected:
    // Builds the window; `adjust` may change its services first.
    void openWindow(const std::function<void(SurveyWindowServices&)>& adjust = {}) {
        ASSERT_TRUE(dir.isValid());
        client.pickBestInterface();
        SurveyWindowServices s{client, dialogs, files, clock, [this](PlanPoint p) { demo.placeAdapter(p); }};
        if (adjust) adjust(s);
        window = std::make_unique<SurveyWindow>(std::move(s));
    }
    // The window goes before anything a test's own members hold for it.
    void TearDown() override { window.reset(); }

    // A new project file in the folder with the demo office as floor "3F".
    void newDemoOffice(const std::string& file = "office.nimsurvey") {
        ASSERT_TRUE(window->createProjectFile(path(file)));
        dialogs.inputs.push_back("3F");
        controls().project.addFloorButton->click();
        controls().project.demoPlanButton->click();
        ASSERT_NE(window->currentFloor(), nullptr);
        ASSERT_EQ(window->currentFloor()->planKind, PlanKind::Demo);
    }

    const SurveyControls& controls() const { return window->controls(); }
    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    QTemporaryDir dir;
    DemoService demo{7};
    WlanClient client{demo};
    FakeDialogs dialogs;
    FakeFileChooser files;
    FakeClock clock{WallTime(std::chrono::seconds(1'767'225'600))};
    std::unique_ptr<SurveyWindow> window;
};

}  // namespace nimbrela::testing
