/*
 * Implements the live clock and its test double. SystemClock::now splits system_clock microseconds
 * into whole seconds and a non-negative remainder, turns the seconds into local calendar fields
 * with localtime_r, and keeps the remainder as the fraction. steadySeconds reads steady_clock
 * separately, so wall-clock jumps never reach it. FakeClock keeps a LocalTime and a steady count
 * that a test moves by hand; advance works in whole microseconds and carries into day, month and
 * year with the Gregorian leap rule. timeText and fileStampUnderscore print the fields
 * zero-padded.
 */
#include "live/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace nimbrela {

namespace {

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && isLeapYear(y)) return 29;
    return kDays[(m - 1) % 12];
}

}  // namespace

LocalTime SystemClock::now() const {
    using namespace std::chrono;
    const auto point = system_clock::now();
    const auto micros = duration_cast<microseconds>(point.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    long remainder = static_cast<long>(micros % 1000000);
    // Before the epoch `%` yields a negative remainder: -1500000 µs gives -1 s and -500000,
    // corrected to -2 s and 500000, so the fraction stays in [0, 1).
    if (remainder < 0) {
        remainder += 1000000;
        --seconds;
    }
    std::tm tm{};
    localtime_r(&seconds, &tm);
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second shows as :59
    t.fraction = remainder / 1e6;
    return t;
}

double SystemClock::steadySeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void FakeClock::setTime(int hour, int minute, int second, double fraction) {
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    time.fraction = fraction;
}

void FakeClock::advance(double seconds) {
    steady += seconds;
    // Work in whole microseconds so that repeated steps of 0.2 s add up exactly.
    long long total = std::llround((time.secondsOfDay() + seconds) * 1e6);
    constexpr long long kDay = 86400LL * 1000000LL;
    // Each whole day past midnight moves the date on: 23:59:59.9 plus 0.2 s gives 86400100000 µs,
    // which becomes 00:00:00.1 on the next day.
    while (total >= kDay) {
        total -= kDay;
        if (++time.day > daysInMonth(time.year, time.month)) {
            time.day = 1;
            if (++time.month > 12) {
                time.month = 1;
                ++time.year;
            }
        }
    }
    // A negative step stops at this day's midnight; the date never moves back.
    if (total < 0) total = 0;
    const long long wholeSeconds = total / 1000000;
    time.hour = static_cast<int>(wholeSeconds / 3600);
    time.minute = static_cast<int>(wholeSeconds / 60 % 60);
    time.second = static_cast<int>(wholeSeconds % 60);
    time.fraction = (total % 1000000) / 1e6;
}

std::string timeText(const LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

std::string fileStampUnderscore(const LocalTime& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace nimbrela
