#pragma once

// The wall clock of the live view and the roaming test, injectable so that
// roam sequences can be replayed with exact times (midnight included).

#include "common/CsvLine.h"

namespace nimbrela {

// Two readings: the local time for the texts people read, and a steady count
// of seconds for every measured duration. Durations never come from the time
// of day, so an interval that spans midnight or a clock change is still exact.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
    // Seconds from an arbitrary origin; never goes backwards.
    virtual double steadySeconds() const = 0;
};

// The system's local time and its monotonic clock.
class SystemClock : public Clock {
public:
    LocalTime now() const override;
    double steadySeconds() const override;
};

// A clock a test sets and advances.
class FakeClock : public Clock {
public:
    LocalTime time;
    double fraction = 0.0;  // of the current second, 0 <= fraction < 1
    double steady = 1000.0;

    LocalTime now() const override { return time; }
    double steadySeconds() const override { return steady; }
    // Seconds since local midnight with the fraction.
    double secondsOfDay() const;
    // Sets the time of day on the current date; the steady count does not move
    // (a wall-clock adjustment).
    void setTime(int hour, int minute, int second, double fraction = 0.0);
    // Moves both readings forward by `seconds`, carrying the local time into the
    // next day (and month and year).
    void advance(double seconds);
};

}  // namespace nimbrela
