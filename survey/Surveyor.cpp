/*
 * Records a survey point. It moves to the place when moveTo is set and takes the configured number
 * of scans, at least one. Each scan is a request, an optional wait and a read of the BSS list. It
 * then stores the point with the readings averaged per BSS.
 */
#include "survey/Surveyor.h"

#include <algorithm>

#include "survey/ScanAverage.h"

namespace nimbrela::survey {

SurveyTime surveyNow() { return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

Surveyor::Surveyor(WlanClient& client, ProjectStore& store, int64_t floorId, SurveyorOptions options)
    : client_(client), store_(store), floorId_(floorId), options_(std::move(options)) {}

Status Surveyor::recordAt(PlanPoint at, SurveyPoint& point) {
    if (options_.moveTo) options_.moveTo(at);
    std::vector<std::vector<ApEntry>> scans(static_cast<size_t>(std::max(1, options_.scansPerPoint)));
    for (auto& scan : scans) {
        // A refused request (no capability) still leaves the cached results to read.
        client_.requestScan();
        if (options_.waitForScan) options_.waitForScan();
        client_.getBssList(scan);
    }
    // The point is reset first so nothing from its earlier contents carries over. Its time comes
    // from options_.now when that is set, otherwise from the wall clock to the millisecond.
    point = {};
    point.floorId = floorId_;
    point.at = at;
    point.time = options_.now ? options_.now() : surveyNow();
    return store_.recordPoint(point, averageScans(scans));
}

}  // namespace nimbrela::survey
