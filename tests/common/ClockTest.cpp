/*
 * Checks SystemClock against the standard clocks, and checks FakeClock. On FakeClock, advance
 * moves the wall time and the steady time together, while setWallTime moves only the wall time.
 */
#include "common/Clock.h"

#include <gtest/gtest.h>

#include "common/CsvLine.h"
#include "support/WallTimeAt.h"

namespace nimbrela {
namespace {

using namespace std::chrono;

TEST(SystemClock, ReadsTheSystemsClocks) {
    const SystemClock clock{};
    const auto before = system_clock::now();
    const WallTime wall = clock.wallTime();
    EXPECT_GE(wall, before);
    EXPECT_LE(wall, system_clock::now());
    const SteadyTime first = clock.steadyTime();
    EXPECT_GE(clock.steadyTime(), first);
}

TEST(FakeClock, AdvanceCarriesTheWallTimeIntoTheNextDayMonthAndYear) {
    // The clock starts half a second before the year turns, so 700 ms carries it to 00:00:00.2,
    // shown in whole seconds.
    FakeClock clock(wallTimeAt(2024, 12, 31, 23, 59, 59) + 500ms);
    const SteadyTime start = clock.steadyTime();
    clock.advance(700ms);
    EXPECT_EQ(csvDateTime(clock.wallTime()), "2025/01/01 00:00:00");
    EXPECT_EQ(clock.steadyTime() - start, 700ms);
    // 2024 is a leap year, so an hour after 23:00 on 28 February lands on 29 February.
    clock.setWallTime(wallTimeAt(2024, 2, 28, 23));
    clock.advance(hours(1));
    EXPECT_EQ(csvDateTime(clock.wallTime()), "2024/02/29 00:00:00");
    // Steps of 0.2 s add up exactly.
    for (int i = 0; i < 5; ++i) clock.advance(duration<double>(0.2));
    // Five steps of 0.2 s sum to exactly one second after midnight.
    EXPECT_EQ(clock.wallTime(), wallTimeAt(2024, 2, 29, 0, 0, 1));
}

TEST(FakeClock, SettingTheWallTimeLeavesTheSteadyTime) {
    FakeClock clock;
    const SteadyTime start = clock.steadyTime();
    clock.setWallTime(wallTimeAt(2026, 12, 12, 23));
    EXPECT_EQ(clock.steadyTime(), start);
    EXPECT_EQ(clockText(clock.wallTime()), "23:00:00");
}

}  // namespace
}  // namespace nimbrela
