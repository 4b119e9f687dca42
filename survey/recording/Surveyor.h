#pragma once

// Stop and go without a window: at each place, ask for the configured number
// of scans, read what each brought, and record the point with the averaged
// readings in one transaction.

#include <functional>

#include "common/Clock.h"
#include "survey/project/ProjectStore.h"
#include "wlan/WlanClient.h"

namespace nimbrela::survey {

struct SurveyorOptions {
    int scansPerPoint = 2;
    // Between asking for a scan and reading its results (a real adapter
    // needs a few seconds); empty: read at once.
    std::function<void()> waitForScan;
    // The adapter is carried there (the demo source moves its simulated
    // adapter; a real one is where the laptop is); empty: nothing to do.
    std::function<void(PlanPoint)> moveTo;
};

class Surveyor {
public:
    // The points are stamped with the clock's wall time.
    Surveyor(WlanClient& client, ProjectStore& store, const Clock& clock, int64_t floorId, SurveyorOptions options);

    // Sets `point` to what was stored.
    Status recordAt(PlanPoint at, SurveyPoint& point);

private:
    WlanClient& client_;
    ProjectStore& store_;
    const Clock& clock_;
    int64_t floorId_;
    SurveyorOptions options_;
};

// The time of a record: the wall time to the millisecond.
SurveyTime surveyTimeOf(WallTime time);

}  // namespace nimbrela::survey
