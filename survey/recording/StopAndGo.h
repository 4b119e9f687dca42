#pragma once

// Recording one point by stop and go: ask for a scan, wait until its results
// are there, take the configured number of scans, then hand over their
// average with the adapter's noise figure.
//
// The window goes one timer tick at a time: the results of a scan count as
// fresh when the list differs from the one before the request, or when the
// longest wait has passed (a quiet radio may hear exactly the same again).
// The command line takes the whole point at once and reads each scan after a
// fixed wait.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/ChannelBusy.h"
#include "common/Clock.h"
#include "survey/project/ProjectStore.h"
#include "survey/project/SurveyData.h"
#include "wlan/ApEntry.h"
#include "wlan/ConnectionQueries.h"
#include "wlan/WlanClient.h"

namespace nimbrela::survey {

struct StopAndGoSettings {
    int scans = 2;
    int64_t longestWaitMs = 8000;
};

class StopAndGo {
public:
    using Settings = StopAndGoSettings;

    StopAndGo() = default;
    explicit StopAndGo(Settings settings) : settings_(settings) {}

    // --- one tick at a time ---
    // Begins at `at` and asks for the first scan.
    void start(WlanClient& client, PlanPoint at, int64_t nowMs);
    // One tick: reads what the adapter holds; true once every scan is taken.
    bool tick(WlanClient& client, int64_t nowMs);
    void cancel() { active_ = false; }

    // --- all at once ---
    // Every scan of the point at `at`: each request is followed by
    // `waitForScan` (empty: none), then its results are read as they are.
    // Gives what `result` gives.
    std::vector<HeardBss> takeAll(WlanClient& client, PlanPoint at, const std::function<void()>& waitForScan);

    bool active() const { return active_; }
    PlanPoint at() const { return at_; }
    int scansTaken() const { return static_cast<int>(scans_.size()); }
    // 0 .. 1, the wait for the current scan counting part of its share.
    double progress(int64_t nowMs) const;
    // The averaged readings with the adapter's noise figure, once every scan is taken.
    std::vector<HeardBss> result() const;
    // How busy each channel was at the last scan taken (the adapter's survey
    // data, kept from point to point so the first scan of a point has one too).
    std::vector<ChannelUse> channelUse() const;
    const Settings& settings() const { return settings_; }
    void setSettings(Settings s) { settings_ = s; }

private:
    void begin(PlanPoint at);
    void request(WlanClient& client, int64_t nowMs);
    // Keeps one scan; true when it was the last, the noise figure then read too.
    bool take(WlanClient& client, std::vector<ApEntry> scan);

    Settings settings_;
    bool active_ = false;
    PlanPoint at_;
    std::vector<ApEntry> before_;
    int64_t requestedAtMs_ = 0;
    std::vector<std::vector<ApEntry>> scans_;
    std::optional<NoiseFloor> noise_;  // read when the last scan is taken
    ChannelBusyTracker channelBusy_;   // read after every scan taken
};

// The time of a record: the wall time to the millisecond.
SurveyTime surveyTimeOf(WallTime time);

// A point of `floorId` with its readings (and the channels' busy share, where
// measured) into the project; sets `point` to what was stored.
Status storePoint(ProjectStore& store, int64_t floorId, PlanPoint at, SurveyTime time,
                  const std::vector<HeardBss>& heard, SurveyPoint& point,
                  const std::vector<ChannelUse>& channelUse = {});

}  // namespace nimbrela::survey
