#pragma once

// A wall time written as a date and a time of day, for tests.

#include <chrono>

#include "common/Clock.h"

namespace nimbrela {

constexpr WallTime wallTimeAt(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0) {
    using namespace std::chrono;
    return local_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours(hour) +
           minutes(minute) + seconds(second);
}

}  // namespace nimbrela
