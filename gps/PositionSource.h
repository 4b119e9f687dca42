#pragma once

// Where positions come from: gpsd (GpsdSource), or a test's fake. A survey
// polls it between scans and gets what arrived, in order.

#include <chrono>
#include <string>
#include <vector>

#include "gps/GpsFix.h"

namespace nimbrela::gps {

struct PositionReport {
    enum class Kind : uint8_t {
        Fix,         // `fix` holds a report of the receiver (with or without a position)
        Connected,   // the source is there (again)
        Lost,        // the source went away; `detail` says why
    };
    Kind kind = Kind::Fix;
    Fix fix;
    std::string detail;
    GpsTime at{};  // our wall clock when it happened
};

class PositionSource {
public:
    virtual ~PositionSource() = default;
    // Waits at most `wait` for the first report, then takes what else is
    // there without waiting.
    virtual std::vector<PositionReport> poll(std::chrono::milliseconds wait) = 0;
    // For the user: "gpsd localhost:2947".
    virtual std::string name() const = 0;
};

}  // namespace nimbrela::gps
