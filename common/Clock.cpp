#include "common/Clock.h"

#include <ctime>

namespace nimbrela {

WallTime SystemClock::wallTime() const {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    // The zone's offset at this instant (summer time included); UTC when unknown.
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    const long offset = localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
    return WallTime(floor<microseconds>(now.time_since_epoch()) + std::chrono::seconds(offset));
}

SteadyTime SystemClock::steadyTime() const { return std::chrono::steady_clock::now(); }

}  // namespace nimbrela
