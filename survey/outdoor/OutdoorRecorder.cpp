/*
 * Drives outdoor recording step by step. Each step polls the position source for at most the time
 * left until the next scan, feeds the reports to a GpsWalk, scans when due, and collects the scans
 * whose place is now known. Until an area exists, scans are counted as dropped and only the fix
 * state is tracked. makeArea may create the area from the first good fix.
 */
#include "survey/outdoor/OutdoorRecorder.h"

#include <algorithm>

#include "survey/recording/ScanAverage.h"
#include "survey/recording/StopAndGo.h"

namespace nimbrela::survey {

OutdoorRecorder::OutdoorRecorder(gps::PositionSource& source, WlanClient& client, const Clock& clock,
                                 OutdoorRecorderSettings settings, std::function<void(PlanPoint)> moveAdapter)
    : source_(source), client_(client), clock_(clock), settings_(settings), moveAdapter_(std::move(moveAdapter)) {}

// emplace replaces any earlier walk together with its waiting scans and fixes.
void OutdoorRecorder::setArea(const OutdoorArea& area) { walk_.emplace(area, settings_.maxHorizontalErrorM); }

std::string OutdoorRecorder::stateText() const {
    return walk_ ? walk_->stateText() : gps::fixStateText(state_, {}, settings_.maxHorizontalErrorM);
}

void OutdoorRecorder::resume() {
    paused_ = false;
    // Resuming restarts the schedule from now, so no scans are fired to catch up on the pause.
    nextScan_ = clock_.steadyTime();
}

void OutdoorRecorder::report(const gps::PositionReport& r, RecorderStep& out) {
    if (!walk_ && makeArea && r.kind == gps::PositionReport::Kind::Fix &&
        gps::classify(r.fix, settings_.maxHorizontalErrorM) == gps::FixState::Good) {
        // The area is made from the first good fix when makeArea is set and returns one.
        if (const auto area = makeArea(r.fix.at)) setArea(*area);
    }
    if (walk_) {
        if (auto said = walk_->report(r)) out.said.push_back(std::move(*said));
        return;
    }
    // No area yet: the source's coming and going is still said.
    if (r.kind == gps::PositionReport::Kind::Lost) {
        state_ = gps::FixState::NoSource;
        out.said.push_back(r.detail);
    } else if (r.kind == gps::PositionReport::Kind::Connected) {
        state_ = gps::FixState::NoFix;
    } else {
        // Without an area, a fix only updates the state; it is not said.
        state_ = gps::classify(r.fix, settings_.maxHorizontalErrorM);
    }
}

void OutdoorRecorder::scan(RecorderStep& out) {
    // The simulated adapter stands where the last fix was; a real one is where the laptop is.
    if (moveAdapter_ && walk_ && walk_->lastPlace()) moveAdapter_(*walk_->lastPlace());
    // A refused request (no capability) still leaves the cached results to read.
    client_.requestScan();
    const SurveyTime time = surveyTimeOf(clock_.wallTime());
    std::vector<HeardBss> heard = averageScans({heardNow(client_)});
    // With no area there is nowhere to place the scan, so it counts as dropped.
    if (walk_) walk_->addScan(time, std::move(heard));
    else ++out.dropped;
}

void OutdoorRecorder::collect(RecorderStep& out, bool finish) {
    if (!walk_) return;
    // Dropped scans from the walk are added to any already counted in this step.
    out.fixes = walk_->takeFixes();
    GpsWalk::Decided decided = walk_->take(finish);
    out.dropped += decided.dropped;
    out.placed = std::move(decided.placed);
}

RecorderStep OutdoorRecorder::step(std::chrono::milliseconds wait) {
    RecorderStep out;
    if (!started_) {
        started_ = true;
        nextScan_ = clock_.steadyTime();
    }
    if (!paused_) {
        const auto untilScan = std::chrono::duration_cast<std::chrono::milliseconds>(nextScan_ - clock_.steadyTime());
        // The poll returns in time for the next scan. With an interval of 2 s and 300 ms left, a
        // 1000 ms wait becomes 300 ms. An overdue scan makes it 0.
        wait = std::clamp(untilScan, std::chrono::milliseconds(0), wait);
    }
    for (const gps::PositionReport& r : source_.poll(wait)) report(r, out);
    if (!paused_ && clock_.steadyTime() >= nextScan_) {
        scan(out);
        nextScan_ += settings_.interval;
        // Behind by more than one interval (a slow scan): the next one from now.
        if (nextScan_ < clock_.steadyTime()) nextScan_ = clock_.steadyTime() + settings_.interval;
    }
    collect(out, false);
    return out;
}

RecorderStep OutdoorRecorder::finish() {
    RecorderStep out;
    // Finishing places or drops every waiting scan; it does not poll or scan.
    collect(out, true);
    return out;
}

}  // namespace nimbrela::survey
