#pragma once

// The wall clock of the live view and the roaming test, injectable so that
// roam sequences can be replayed with exact times (midnight included).

#include <string>

namespace nimbrela {

// Local date and time of day.
struct LocalTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    double fraction = 0.0;  // 0 <= fraction < 1

    // Seconds since local midnight with the fraction; restarts at 0 every day.
    double secondsOfDay() const { return hour * 3600.0 + minute * 60.0 + second + fraction; }
};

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
    double steady = 1000.0;

    LocalTime now() const override { return time; }
    double steadySeconds() const override { return steady; }
    // Sets the time of day on the current date; the steady count does not move
    // (a wall-clock adjustment).
    void setTime(int hour, int minute, int second, double fraction = 0.0);
    // Moves both readings forward by `seconds`, carrying the local time into the
    // next day (and month and year).
    void advance(double seconds);
};

// "09:05:07"
std::string timeText(const LocalTime& t);
// "20261212_230507", the roaming CSV file-name stamp.
std::string fileStampUnderscore(const LocalTime& t);

}  // namespace nimbrela
