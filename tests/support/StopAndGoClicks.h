#pragma once

// A stop-and-go point recorded through the survey window as a user does it:
// the click on the plan, then the scan timer's ticks on the fake clock until
// the point is stored.

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>

#include "common/Clock.h"
#include "survey/window/SurveyWindow.h"

namespace nimbrela::testing {

inline void recordStopAndGo(survey::SurveyWindow& window, FakeClock& clock, PlanPoint at) {
    window.clickAt(at);
    ASSERT_TRUE(window.controls().recording.scanTimer->isActive());
    for (int i = 0; i < 20 && window.recording(); ++i) {
        clock.advance(std::chrono::milliseconds(250));
        window.tick();
    }
    ASSERT_FALSE(window.recording());
}

}  // namespace nimbrela::testing
