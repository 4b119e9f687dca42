#pragma once

// Continuous recording outdoors: the position source's reports and the scans
// come in as they happen; each scan is placed at the fix interpolated to its
// time once the track reaches past it, or dropped when there was no good fix
// then. The fix state is followed so that every change is said once.

#include <optional>
#include <string>
#include <vector>

#include "gps/PositionSource.h"
#include "survey/outdoor/FixTrack.h"
#include "survey/recording/ContinuousWalk.h"

namespace nimbrela::survey {

class GpsWalk {
public:
    GpsWalk(OutdoorArea area, double maxHorizontalErrorM);

    // A report of the source; gives the text of the new state when it changed.
    std::optional<std::string> report(const gps::PositionReport& r);
    // A scan taken at `time` (our wall clock).
    void addScan(SurveyTime time, std::vector<HeardBss> heard);

    struct Decided {
        std::vector<PlacedScan> placed;
        size_t dropped = 0;  // scans without a good fix at their time
    };
    // The scans whose place is now known; `finish` decides the rest too (as
    // dropped when the track does not reach them).
    Decided take(bool finish = false);
    // The receiver's reports since the last call, to keep with the area.
    std::vector<gps::Fix> takeFixes();

    gps::FixState state() const { return state_; }
    const gps::Fix& lastFix() const { return lastFix_; }
    double maxHorizontalErrorM() const { return maxErrorM_; }
    const OutdoorArea& area() const { return area_; }
    // Where the last good fix lies on the plan.
    std::optional<PlanPoint> lastPlace() const { return lastPlace_; }
    std::string stateText() const;

private:
    struct PendingScan {
        SurveyTime time;
        std::vector<HeardBss> heard;
    };
    OutdoorArea area_;
    double maxErrorM_;
    FixTrack track_;
    std::vector<PendingScan> pending_;
    SurveyTime lastScanTime_{};
    std::vector<gps::Fix> newFixes_;
    gps::FixState state_ = gps::FixState::NoSource;
    gps::Fix lastFix_;
    std::optional<PlanPoint> lastPlace_;
};

}  // namespace nimbrela::survey
