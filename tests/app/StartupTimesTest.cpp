/*
 * Tests the start-up timing helper. It reads the start time (field 22) from a process stat line,
 * whose command name sits in parentheses and may itself hold spaces and parentheses. It picks a
 * mode from an environment value, formats a line with both times in milliseconds, and writes one
 * line per mark to a FILE stream. Each mark measures from the process start and from the previous
 * mark.
 */
#include "app/StartupTimes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace nimbrela {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// `name` becomes the suffix of the parameterized test's name. `ticks` is nullopt where the text
// must be refused.
struct StatCase {
    const char* name;
    std::string text;
    std::optional<uint64_t> ticks;
};

// Fields 3 to 21 of a real line, then the start time (field 22) and what follows.
const std::string kMiddle = " S 1 100 100 0 -1 4194560 300 0 0 0 2 1 0 0 20 0 1 0 ";

class ProcessStartTicks : public ::testing::TestWithParam<StatCase> {};

TEST_P(ProcessStartTicks, ReadsField22AfterTheCommandName) {
    // The "(a) b (c d)" case can give 77 only if fields are counted after the last ')'. Counting
    // after the first one would shift every field by three.
    EXPECT_EQ(processStartTicks(GetParam().text), GetParam().ticks);
}

// The accepted cases are a trailing newline, more fields after the start time, and the start time
// as the final field. A cut text, a name without parentheses, "5x" and an empty text all give
// nullopt.
INSTANTIATE_TEST_SUITE_P(
    StatTexts, ProcessStartTicks,
    ::testing::Values(StatCase{"plain", "4242 (nimbrela)" + kMiddle + "2297316 123456 789\n", 2297316},
                      StatCase{"nameWithSpacesAndParens", "4242 (a) b (c d)" + kMiddle + "77 1 2", 77},
                      StatCase{"lastFieldOfTheText", "1 (x)" + kMiddle + "5", 5},
                      StatCase{"cutBeforeTheStartTime", "4242 (nimbrela) S 1 100 100 0", std::nullopt},
                      StatCase{"noCommandName", "4242 nimbrela" + kMiddle + "5 6", std::nullopt},
                      StatCase{"startTimeNotANumber", "1 (x)" + kMiddle + "5x 6", std::nullopt},
                      StatCase{"empty", "", std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(StartupTimes, ModeFromTheEnvironmentValue) {
    // Null and empty values both turn the timing off. "1" prints, and "quit" prints and then
    // quits.
    EXPECT_EQ(StartupTimes::modeFrom(nullptr), StartupTimes::Mode::Off);
    EXPECT_EQ(StartupTimes::modeFrom(""), StartupTimes::Mode::Off);
    EXPECT_EQ(StartupTimes::modeFrom("1"), StartupTimes::Mode::Print);
    EXPECT_EQ(StartupTimes::modeFrom("quit"), StartupTimes::Mode::PrintAndQuit);
}

TEST(StartupTimes, LineHasBothTimesInMillisecondsWithAPoint) {
    // Both times are shown in milliseconds with one decimal: 212449 µs becomes 212.4 and 35060 µs
    // becomes 35.1.
    EXPECT_EQ(StartupTimes::line("first-drawn", microseconds(212'449), microseconds(35'060)),
              "nimbrela: start-up 212.4 ms (+35.1 ms) first-drawn\n");
}

TEST(StartupTimes, MarksCountFromTheProcessStartAndFromEachOther) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    // The process start is set 100 ms before now, so every mark reports at least 100 ms since
    // start.
    StartupTimes times(StartupTimes::Mode::Print, bootClockNow() - milliseconds(100), out);
    times.mark("one");
    times.mark("two");
    // An Off instance writes nothing, which the EOF check after two lines confirms.
    StartupTimes(StartupTimes::Mode::Off, std::nullopt, out).mark("never");
    std::rewind(out);
    char first[128] = {}, second[128] = {};
    ASSERT_NE(std::fgets(first, sizeof first, out), nullptr);
    ASSERT_NE(std::fgets(second, sizeof second, out), nullptr);
    EXPECT_EQ(std::fgetc(out), EOF);
    std::fclose(out);
    double sinceStart = 0, sinceLast = 0;
    ASSERT_EQ(std::sscanf(first, "nimbrela: start-up %lf ms (+%lf ms) one", &sinceStart, &sinceLast), 2) << first;
    EXPECT_GE(sinceStart, 100.0);
    // For the first mark, the previous point is the process start itself, so both readings are
    // equal.
    EXPECT_EQ(sinceStart, sinceLast);
    ASSERT_EQ(std::sscanf(second, "nimbrela: start-up %lf ms (+%lf ms) two", &sinceStart, &sinceLast), 2) << second;
    EXPECT_GE(sinceStart, 100.0);
    // The second mark's gap covers only the time since "one", so it is smaller than the time since
    // start.
    EXPECT_LT(sinceLast, sinceStart);
}

}  // namespace
}  // namespace nimbrela
