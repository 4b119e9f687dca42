#pragma once

// Recording one point by stop and go, one timer tick at a time: ask for a
// scan, wait until its results are there, take the configured number of
// scans, then hand over their average. The results of a scan count as fresh
// when the list differs from the one before the request, or when the longest
// wait has passed (a quiet radio may hear exactly the same again).

#include <cstdint>
#include <vector>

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

    // Begins at `at` and asks for the first scan.
    void start(WlanClient& client, PlanPoint at, int64_t nowMs);
    // One tick: reads what the adapter holds; true once every scan is taken.
    bool tick(WlanClient& client, int64_t nowMs);
    void cancel() { active_ = false; }

    bool active() const { return active_; }
    PlanPoint at() const { return at_; }
    int scansTaken() const { return static_cast<int>(scans_.size()); }
    // 0 .. 1, the wait for the current scan counting part of its share.
    double progress(int64_t nowMs) const;
    // The averaged readings with the adapter's noise figure, once `tick` gave true.
    std::vector<HeardBss> result() const;
    const Settings& settings() const { return settings_; }
    void setSettings(Settings s) { settings_ = s; }

private:
    void request(WlanClient& client, int64_t nowMs);

    Settings settings_;
    bool active_ = false;
    PlanPoint at_;
    std::vector<ApEntry> before_;
    int64_t requestedAtMs_ = 0;
    std::vector<std::vector<ApEntry>> scans_;
    std::optional<NoiseFloor> noise_;  // read when the last scan is taken
};

}  // namespace nimbrela::survey
