#pragma once

// Continuous recording outdoors, one step at a time, for the command line and
// the window alike: each step takes what the position source reported, scans
// when a scan is due (not while paused), and hands back what is decided: the
// scans placed at their fixes, how many could not be placed, the receiver's
// reports to keep, and what to say about the fix.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "gps/PositionSource.h"
#include "survey/outdoor/GpsWalk.h"
#include "wlan/WlanClient.h"

namespace nimbrela::survey {

struct RecorderStep {
    std::vector<std::string> said;  // changes of the fix state, for the user
    std::vector<PlacedScan> placed;
    size_t dropped = 0;
    std::vector<gps::Fix> fixes;  // to keep with the area
};

struct OutdoorRecorderSettings {
    std::chrono::milliseconds interval{1000};
    double maxHorizontalErrorM = gps::kDefaultMaxHorizontalErrorM;
};

class OutdoorRecorder {
public:
    // `makeArea` gives the area a recording without one starts at its first
    // good fix (nullopt: it could not be made; the scans stay unplaced).
    // `moveAdapter` carries the demo source's adapter to the last fix.
    OutdoorRecorder(gps::PositionSource& source, WlanClient& client, const Clock& clock,
                    OutdoorRecorderSettings settings, std::function<void(PlanPoint)> moveAdapter = {});

    void setArea(const OutdoorArea& area);
    std::function<std::optional<OutdoorArea>(gps::GeoPoint)> makeArea;

    // Waits at most `wait` for the source (less when a scan falls due).
    RecorderStep step(std::chrono::milliseconds wait);
    // The scans still waiting for a fix after them, decided now.
    RecorderStep finish();

    void pause() { paused_ = true; }
    void resume();
    bool paused() const { return paused_; }
    gps::FixState state() const { return walk_ ? walk_->state() : state_; }
    std::string stateText() const;
    std::optional<OutdoorArea> area() const { return walk_ ? std::optional(walk_->area()) : std::nullopt; }

private:
    void report(const gps::PositionReport& r, RecorderStep& out);
    void scan(RecorderStep& out);
    void collect(RecorderStep& out, bool finish);

    gps::PositionSource& source_;
    WlanClient& client_;
    const Clock& clock_;
    OutdoorRecorderSettings settings_;
    std::function<void(PlanPoint)> moveAdapter_;
    std::optional<GpsWalk> walk_;
    gps::FixState state_ = gps::FixState::NoSource;  // before there is an area
    SteadyTime nextScan_;
    bool started_ = false;
    bool paused_ = false;
};

}  // namespace nimbrela::survey
