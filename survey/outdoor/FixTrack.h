#pragma once

// The receiver's positions in the order they arrived, timed by our wall clock
// like the scans: a scan is placed at the position interpolated to its time,
// only between two good fixes close enough in time with nothing bad between
// (no fix, a fix too coarse, gpsd gone). Otherwise it is not placed at all.

#include <chrono>
#include <deque>
#include <optional>

#include "gps/FixQuality.h"
#include "gps/GpsFix.h"

namespace nimbrela::survey {

inline constexpr std::chrono::milliseconds kMaxFixGap{3000};

class FixTrack {
public:
    explicit FixTrack(double maxHorizontalErrorM = gps::kDefaultMaxHorizontalErrorM,
                      std::chrono::milliseconds maxGap = kMaxFixGap)
        : maxErrorM_(maxHorizontalErrorM), maxGap_(maxGap) {}

    // A report of the receiver, at fix.receivedAt; reports come in time order.
    void add(const gps::Fix& fix);
    // No position from `time` on until the next good fix (gpsd went away).
    void breakAt(gps::GpsTime time);

    // Whether the track reaches `time`, so that the place of a scan then is
    // known for good (placed or not).
    bool reaches(gps::GpsTime time) const { return !samples_.empty() && samples_.back().time >= time; }
    // The position at `time`, or nullopt when a scan then is not to be placed.
    std::optional<gps::GeoPoint> positionAt(gps::GpsTime time) const;
    // Drops what lies wholly before `time` (kept: the sample just before it).
    void forgetBefore(gps::GpsTime time);

private:
    struct Sample {
        gps::GpsTime time;
        std::optional<gps::GeoPoint> at;  // empty: no usable position
    };
    double maxErrorM_;
    std::chrono::milliseconds maxGap_;
    std::deque<Sample> samples_;
};

}  // namespace nimbrela::survey
