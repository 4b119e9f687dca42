/*
 * Keeps a time-ordered record of fix samples, where a sample without a position marks a bad fix or
 * a lost source. positionAt interpolates between the two samples around a time. forgetBefore trims
 * the front as scans are decided.
 */
#include "survey/outdoor/FixTrack.h"

#include <algorithm>

namespace nimbrela::survey {

void FixTrack::add(const gps::Fix& fix) {
    Sample s{fix.receivedAt, std::nullopt};
    // Only a good fix carries a position. A coarse or missing fix becomes a gap that no
    // interpolation crosses.
    if (gps::classify(fix, maxErrorM_) == gps::FixState::Good) s.at = fix.at;
    samples_.push_back(s);
}

void FixTrack::breakAt(gps::GpsTime time) { samples_.push_back({time, std::nullopt}); }

std::optional<gps::GeoPoint> FixTrack::positionAt(gps::GpsTime time) const {
    // The first sample at or after `time`, and the one before it.
    const auto after = std::lower_bound(samples_.begin(), samples_.end(), time,
                                        [](const Sample& s, gps::GpsTime t) { return s.time < t; });
    if (after == samples_.end() || !after->at) return std::nullopt;
    // A sample exactly at the time is used as is, without needing an earlier one.
    if (after->time == time) return after->at;
    if (after == samples_.begin()) return std::nullopt;
    const Sample& before = *std::prev(after);
    // Two good samples more than maxGap apart, 3 s by default, give no position.
    if (!before.at || after->time - before.time > maxGap_) return std::nullopt;
    // Example: samples at 10.0 s and 11.0 s, asked for 10.25 s, give f = 0.25. Latitude and
    // longitude are interpolated linearly in degrees.
    const double f = std::chrono::duration<double>(time - before.time) / std::chrono::duration<double>(after->time - before.time);
    return gps::GeoPoint{before.at->latDeg + f * (after->at->latDeg - before.at->latDeg),
                         before.at->lonDeg + f * (after->at->lonDeg - before.at->lonDeg)};
}

void FixTrack::forgetBefore(gps::GpsTime time) {
    while (samples_.size() > 1 && samples_[1].time <= time) samples_.pop_front();
}

}  // namespace nimbrela::survey
