#pragma once

// Wall times for tests, written as a local date and time of day.

#include <chrono>
#include <ctime>

#include "common/Clock.h"

namespace nimbrela {

// The instant whose local time is the one given.
inline WallTime wallTimeAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// How long after local midnight an instant lies.
inline std::chrono::microseconds localTimeOfDay(WallTime t) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(floor<std::chrono::seconds>(t));
    std::tm local{};
    localtime_r(&seconds, &local);
    return hours(local.tm_hour) + minutes(local.tm_min) + std::chrono::seconds(local.tm_sec) +
           duration_cast<microseconds>(t - floor<std::chrono::seconds>(t));
}

}  // namespace nimbrela
