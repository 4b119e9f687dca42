#include "common/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "common/CsvLine.h"

namespace nimbrela {
namespace {

using namespace std::chrono;

// Sets the time zone for the life of the object.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(SystemClock, WallTimeIsTheLocalTimeOfTheZone) {
    const SystemClock clock;
    for (const auto& [zone, offset] : {std::pair{"UTC0", hours(0)}, std::pair{"JST-9", hours(9)},
                                       std::pair{"EST5", hours(-5)}}) {
        const ScopedZone scoped(zone);
        const auto before = system_clock::now();
        const WallTime wall = clock.wallTime();
        const auto after = system_clock::now();
        const auto utc = wall.time_since_epoch() - offset;
        EXPECT_GE(utc, floor<microseconds>(before.time_since_epoch())) << zone;
        EXPECT_LE(utc, ceil<microseconds>(after.time_since_epoch())) << zone;
    }
}

TEST(SystemClock, SteadyTimeNeverGoesBack) {
    const SystemClock clock;
    const SteadyTime first = clock.steadyTime();
    EXPECT_GE(clock.steadyTime(), first);
}

TEST(FakeClock, AdvanceCarriesTheWallTimeIntoTheNextDayMonthAndYear) {
    FakeClock clock(local_days{year{2024} / 12 / 31} + 23h + 59min + 59s + 500ms);
    const SteadyTime start = clock.steadyTime();
    clock.advance(700ms);
    EXPECT_EQ(csvDateTime(clock.wallTime()), "2025/01/01 00:00:00");
    EXPECT_EQ(clock.steadyTime() - start, 700ms);
    clock.setWallTime(local_days{year{2024} / 2 / 28} + 23h);
    clock.advance(hours(1));
    EXPECT_EQ(csvDateTime(clock.wallTime()), "2024/02/29 00:00:00");
    // Steps of 0.2 s add up exactly.
    for (int i = 0; i < 5; ++i) clock.advance(duration<double>(0.2));
    EXPECT_EQ(csvDateTime(clock.wallTime()), "2024/02/29 00:00:01");
    EXPECT_EQ(clock.wallTime().time_since_epoch() % seconds(1), microseconds(0));
}

TEST(FakeClock, SettingTheWallTimeLeavesTheSteadyTime) {
    FakeClock clock;
    const SteadyTime start = clock.steadyTime();
    clock.setWallTime(local_days{year{2026} / 12 / 12} + 23h);
    EXPECT_EQ(clock.steadyTime(), start);
    EXPECT_EQ(clockText(clock.wallTime()), "23:00:00");
}

}  // namespace
}  // namespace nimbrela
