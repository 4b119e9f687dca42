#pragma once

// The continuous walk as it happens: the clicks at the start and at every
// turn, and the scans taken on the way with their times. At the end each
// scan becomes a point of its own, placed along its segment by time.

#include <vector>

#include "survey/recording/WalkPlacement.h"
#include "wlan/ApEntry.h"
#include "wlan/ConnectionQueries.h"

namespace nimbrela::survey {

struct PlacedScan {
    PlanPoint at;
    SurveyTime time{};
    std::vector<HeardBss> heard;
};

class ContinuousWalk {
public:
    // The first click starts the walk; every later one is a turn (or the end).
    void click(PlanPoint at, SurveyTime time) { marks_.push_back({time, at}); }
    // A scan on the way, with the adapter's noise figure when it was taken.
    void addScan(SurveyTime time, const std::vector<ApEntry>& entries, std::optional<NoiseFloor> noise = {});

    bool started() const { return !marks_.empty(); }
    const std::vector<WalkMark>& marks() const { return marks_; }
    size_t scanCount() const { return scans_.size(); }
    // Where the surveyor is taken to stand now: the last click.
    PlanPoint lastMark() const { return marks_.empty() ? PlanPoint{} : marks_.back().at; }

    // The scans between the first and the last click, placed; the walk is
    // then empty again. Scans before the start or after the end are dropped.
    std::vector<PlacedScan> finish();
    void clear();

private:
    struct TimedScan {
        SurveyTime time;
        std::vector<ApEntry> entries;
        std::optional<NoiseFloor> noise;
    };
    std::vector<WalkMark> marks_;
    std::vector<TimedScan> scans_;
};

}  // namespace nimbrela::survey
