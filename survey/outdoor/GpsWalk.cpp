/*
 * Turns position reports into a fix track and a spoken fix state, and holds scans until the track
 * reaches their time. take() then places them on the plan via planPointOf or counts them as
 * dropped, and trims the track behind the oldest scan still waiting.
 */
#include "survey/outdoor/GpsWalk.h"

#include "survey/outdoor/AreaGeometry.h"

#include <utility>

namespace nimbrela::survey {

GpsWalk::GpsWalk(OutdoorArea area, double maxHorizontalErrorM)
    : area_(area), maxErrorM_(maxHorizontalErrorM), track_(maxHorizontalErrorM) {}

std::string GpsWalk::stateText() const { return gps::fixStateText(state_, lastFix_, maxErrorM_); }

std::optional<std::string> GpsWalk::report(const gps::PositionReport& r) {
    const gps::FixState before = state_;
    std::optional<std::string> detail;
    switch (r.kind) {
    case gps::PositionReport::Kind::Fix:
        track_.add(r.fix);
        // Every fix is kept for takeFixes, good or not. lastPlace moves only on a good one.
        newFixes_.push_back(r.fix);
        lastFix_ = r.fix;
        state_ = gps::classify(r.fix, maxErrorM_);
        if (state_ == gps::FixState::Good) lastPlace_ = planPointOf(area_, r.fix.at);
        break;
    case gps::PositionReport::Kind::Connected:
        // Connected, but no report yet: no fix until one says so.
        state_ = gps::FixState::NoFix;
        lastFix_ = {};
        // Connection is always said, with its detail.
        return r.detail + ": " + stateText();
    case gps::PositionReport::Kind::Lost:
        // The break sample stops interpolation across the outage until the next good fix.
        track_.breakAt(r.at);
        state_ = gps::FixState::NoSource;
        return r.detail;
    }
    // A fix is said only when it changes the state, so a run of good fixes stays silent.
    if (state_ == before) return std::nullopt;
    return stateText();
}

void GpsWalk::addScan(SurveyTime time, std::vector<HeardBss> heard) {
    lastScanTime_ = time;
    pending_.push_back({time, std::move(heard)});
}

GpsWalk::Decided GpsWalk::take(bool finish) {
    Decided out;
    std::vector<PendingScan> waiting;
    for (PendingScan& s : pending_) {
        // The scan waits until the track reaches its time, unless finishing.
        if (!finish && !track_.reaches(s.time)) {
            waiting.push_back(std::move(s));
            continue;
        }
        if (const auto at = track_.positionAt(s.time)) out.placed.push_back({planPointOf(area_, *at), s.time, std::move(s.heard)});
        else ++out.dropped;
    }
    pending_ = std::move(waiting);
    // The oldest scan still waiting needs the sample before it, nothing older.
    track_.forgetBefore((pending_.empty() ? lastScanTime_ : pending_.front().time) - kMaxFixGap);
    return out;
}

// exchange hands over the fixes and leaves the list empty for the next call.
std::vector<gps::Fix> GpsWalk::takeFixes() { return std::exchange(newFixes_, {}); }

}  // namespace nimbrela::survey
