#pragma once

// One report of the receiver: the fix mode and, when there is a fix, where
// and how well. Unknown quantities stay empty rather than NaN.

#include <chrono>
#include <cstdint>
#include <optional>

namespace nimbrela::gps {

// Milliseconds since the Unix epoch (UTC).
using GpsTime = std::chrono::sys_time<std::chrono::milliseconds>;

enum class FixMode : uint8_t {
    None = 1,   // the receiver has no position
    TwoD = 2,   // latitude and longitude
    ThreeD = 3, // with altitude
};

// WGS 84 degrees, north and east positive.
struct GeoPoint {
    double latDeg = 0;
    double lonDeg = 0;
    bool operator==(const GeoPoint&) const = default;
};

struct Fix {
    FixMode mode = FixMode::None;
    GeoPoint at;                             // meaningful with TwoD or ThreeD
    std::optional<double> altitudeM;         // above mean sea level
    std::optional<double> horizontalErrorM;  // the receiver's estimate (95 %)
    std::optional<double> speedMps;
    GpsTime time{};        // the receiver's time of the fix
    GpsTime receivedAt{};  // our wall clock when it arrived: scans are timed by it
    bool operator==(const Fix&) const = default;
};

}  // namespace nimbrela::gps
