#pragma once

// The one clock of the program: every window, command and test reads the time
// through it, so a test replays exact times (midnight and clock changes
// included) on a FakeClock. The wall time is an instant; the time texts
// (common/CsvLine.h) show it in the local time zone.

#include <chrono>

namespace nimbrela {

// An instant of the system's real-time clock (Unix time).
using WallTime = std::chrono::system_clock::time_point;
// A reading of the monotonic clock: only differences between two mean something.
using SteadyTime = std::chrono::steady_clock::time_point;

// Two readings: the wall time for the texts people read, and the steady time
// for every measured duration. Durations never come from the wall time, so an
// interval that spans midnight or a clock change is still exact.
class Clock {
public:
    virtual ~Clock() = default;
    virtual WallTime wallTime() const = 0;
    virtual SteadyTime steadyTime() const = 0;
};

// The system's real-time and monotonic clocks.
class SystemClock final : public Clock {
public:
    WallTime wallTime() const override;
    SteadyTime steadyTime() const override;
};

// A clock a test sets and moves on.
class FakeClock final : public Clock {
public:
    explicit FakeClock(WallTime wall = {}) : wall_(wall) {}

    WallTime wallTime() const override { return wall_; }
    SteadyTime steadyTime() const override { return steady_; }

    // Sets the wall time, as a clock adjustment would: the steady time stays.
    void setWallTime(WallTime wall) { wall_ = wall; }
    // Time passes: both readings move on by `elapsed` (to the microsecond).
    template <class Rep, class Period>
    void advance(std::chrono::duration<Rep, Period> elapsed) {
        const auto step = std::chrono::round<std::chrono::microseconds>(elapsed);
        wall_ += step;
        steady_ += step;
    }

private:
    WallTime wall_;
    // Not the clock's origin, so that no reading is mistaken for "none".
    SteadyTime steady_ = SteadyTime(std::chrono::seconds(1000));
};

}  // namespace nimbrela
