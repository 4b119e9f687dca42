/*
 * Records a point in one call. It moves the adapter if asked, then fills one slot per scan by a
 * request, an optional wait and a read. It stamps the clock's wall time after the last scan and
 * stores the averaged readings with the noise figure read then.
 */
#include "survey/recording/Surveyor.h"

#include <algorithm>

#include "survey/recording/ScanAverage.h"

namespace nimbrela::survey {

SurveyTime surveyTimeOf(WallTime time) { return std::chrono::floor<std::chrono::milliseconds>(time); }

Surveyor::Surveyor(WlanClient& client, ProjectStore& store, const Clock& clock, int64_t floorId,
                   SurveyorOptions options)
    : client_(client), store_(store), clock_(clock), floorId_(floorId), options_(std::move(options)) {}

Status Surveyor::recordAt(PlanPoint at, SurveyPoint& point) {
    if (options_.moveTo) options_.moveTo(at);
    // At least one scan even when scansPerPoint is 0 or negative.
    std::vector<std::vector<ApEntry>> scans(static_cast<size_t>(std::max(1, options_.scansPerPoint)));
    for (auto& scan : scans) {
        // A refused request (no capability) still leaves the cached results to read.
        client_.requestScan();
        if (options_.waitForScan) options_.waitForScan();
        scan = heardNow(client_);
    }
    point = {};
    point.floorId = floorId_;
    point.at = at;
    point.time = surveyTimeOf(clock_.wallTime());
    std::vector<HeardBss> heard = averageScans(scans);
    applyNoiseFloor(heard, queryNoiseFloor(client_));
    return store_.recordPoint(point, heard);
}

}  // namespace nimbrela::survey
