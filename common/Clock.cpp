/*
 * Returns the live system and steady clock readings for SystemClock.
 */
#include "common/Clock.h"

namespace nimbrela {

WallTime SystemClock::wallTime() const { return std::chrono::system_clock::now(); }

SteadyTime SystemClock::steadyTime() const { return std::chrono::steady_clock::now(); }

}  // namespace nimbrela
