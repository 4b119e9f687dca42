#include "common/Clock.h"

#include <chrono>
#include <cmath>

namespace nimbrela {

namespace {

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && isLeapYear(y)) return 29;
    return kDays[(m - 1 + 12) % 12];
}

}  // namespace

LocalTime SystemClock::now() const { return currentLocalTime(); }

double SystemClock::steadySeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double FakeClock::secondsOfDay() const { return time.hour * 3600.0 + time.minute * 60.0 + time.second + fraction; }

void FakeClock::setTime(int hour, int minute, int second, double newFraction) {
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    fraction = newFraction;
}

void FakeClock::advance(double seconds) {
    steady += seconds;
    // Work in whole microseconds so that repeated steps of 0.2 s add up exactly.
    long long total = std::llround((secondsOfDay() + seconds) * 1e6);
    constexpr long long kDay = 86400LL * 1000000LL;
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
    if (total < 0) total = 0;
    const long long wholeSeconds = total / 1000000;
    time.hour = static_cast<int>(wholeSeconds / 3600);
    time.minute = static_cast<int>(wholeSeconds / 60 % 60);
    time.second = static_cast<int>(wholeSeconds % 60);
    fraction = (total % 1000000) / 1e6;
}

}  // namespace nimbrela
