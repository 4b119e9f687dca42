/*
 * Keeps timed scans only once the first click exists. On finish, it places each scan on the walk
 * by its time, averages that scan alone into readings, adds the noise figure, then empties the
 * walk for the next one.
 */
#include "survey/recording/ContinuousWalk.h"

#include "survey/recording/ScanAverage.h"

namespace nimbrela::survey {

void ContinuousWalk::addScan(SurveyTime time, const std::vector<ApEntry>& entries, std::optional<NoiseFloor> noise) {
    if (started()) scans_.push_back({time, entries, noise});
}

std::vector<PlacedScan> ContinuousWalk::finish() {
    std::vector<PlacedScan> out;
    for (const TimedScan& s : scans_) {
        const auto at = placeOnWalk(marks_, s.time);
        // A scan before the first click or after the last one has no place and is dropped.
        if (!at) continue;
        out.push_back({*at, s.time, averageScans({s.entries})});
        applyNoiseFloor(out.back().heard, s.noise);
    }
    clear();
    return out;
}

void ContinuousWalk::clear() {
    marks_.clear();
    scans_.clear();
}

}  // namespace nimbrela::survey
