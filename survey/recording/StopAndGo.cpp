/*
 * Records one point either by timer ticks or in one blocking loop; both paths run begin, then take
 * once per scan until the configured count. result averages the kept scans with the noise figure
 * read at the last one. tick compares what the adapter holds with the snapshot request took just
 * before asking, so a changed list or the longest wait marks a new scan. begin leaves the channel
 * busy tracker as it is, so its data carries over from point to point. storePoint builds the point
 * and hands it to the store.
 */
#include "survey/recording/StopAndGo.h"

#include <algorithm>

#include "survey/project/ChannelUseRows.h"
#include "survey/recording/ScanAverage.h"

namespace nimbrela::survey {

SurveyTime surveyTimeOf(WallTime time) { return std::chrono::floor<std::chrono::milliseconds>(time); }

Status storePoint(ProjectStore& store, int64_t floorId, PlanPoint at, SurveyTime time,
                  const std::vector<HeardBss>& heard, SurveyPoint& point, const std::vector<ChannelUse>& channelUse) {
    // Starts from an empty point so nothing of an earlier point remains in it.
    point = {};
    point.floorId = floorId;
    point.at = at;
    point.time = time;
    point.channelUse = channelUse;
    return store.recordPoint(point, heard);
}

void StopAndGo::begin(PlanPoint at) {
    active_ = true;
    at_ = at;
    scans_.clear();
    noise_.reset();
}

void StopAndGo::request(WlanClient& client, int64_t nowMs) {
    before_ = heardNow(client);
    client.requestScan();
    requestedAtMs_ = nowMs;
}

bool StopAndGo::take(WlanClient& client, std::vector<ApEntry> scan) {
    scans_.push_back(std::move(scan));
    channelBusy_.add(queryChannelSurvey(client).value_or(std::vector<ChannelSurvey>{}));
    // A setting of 0 or less still takes one scan.
    if (static_cast<int>(scans_.size()) < std::max(1, settings_.scans)) return false;
    noise_ = queryNoiseFloor(client);
    active_ = false;
    return true;
}

void StopAndGo::start(WlanClient& client, PlanPoint at, int64_t nowMs) {
    begin(at);
    request(client, nowMs);
}

bool StopAndGo::tick(WlanClient& client, int64_t nowMs) {
    if (!active_) return false;
    std::vector<ApEntry> now = heardNow(client);
    // With longestWaitMs 8000, an unchanged list is taken as fresh once 8000 ms have passed since
    // the request.
    const bool fresh = now != before_ || nowMs - requestedAtMs_ >= settings_.longestWaitMs;
    if (!fresh) return false;
    if (take(client, std::move(now))) return true;
    request(client, nowMs);
    return false;
}

std::vector<HeardBss> StopAndGo::takeAll(WlanClient& client, PlanPoint at, const std::function<void()>& waitForScan) {
    begin(at);
    bool last = false;
    while (!last) {
        // A refused request (no capability) still leaves the cached results to read.
        client.requestScan();
        if (waitForScan) waitForScan();
        last = take(client, heardNow(client));
    }
    return result();
}

double StopAndGo::progress(int64_t nowMs) const {
    const int total = std::max(1, settings_.scans);
    // Once finished or cancelled, progress is 1 only if every scan was taken, else 0.
    if (!active_) return scans_.size() >= static_cast<size_t>(total) ? 1.0 : 0.0;
    const double waiting = std::clamp(
        static_cast<double>(nowMs - requestedAtMs_) / static_cast<double>(settings_.longestWaitMs), 0.0, 1.0);
    return (static_cast<double>(scans_.size()) + waiting) / total;
}

std::vector<ChannelUse> StopAndGo::channelUse() const { return channelUseOf(channelBusy_.channels()); }

std::vector<HeardBss> StopAndGo::result() const {
    std::vector<HeardBss> heard = averageScans(scans_);
    applyNoiseFloor(heard, noise_);
    return heard;
}

}  // namespace nimbrela::survey
