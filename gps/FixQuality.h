#pragma once

// Whether a position may place a scan: there must be a source, a fix, and a
// horizontal error within the survey's limit.

#include <string>

#include "gps/GpsFix.h"

namespace nimbrela::gps {

inline constexpr double kDefaultMaxHorizontalErrorM = 25;

enum class FixState : uint8_t {
    NoSource,   // gpsd is not there (not started, or gone)
    NoFix,      // gpsd is there, the receiver has no position
    TooCoarse,  // a position, but its error is above the limit
    Good,
};

// A fix without an error estimate is taken as good: the receiver does not say.
FixState classify(const Fix& fix, double maxHorizontalErrorM);

// For the window and standard error, in the interface language.
std::string fixStateText(FixState state, const Fix& fix, double maxHorizontalErrorM);

}  // namespace nimbrela::gps
