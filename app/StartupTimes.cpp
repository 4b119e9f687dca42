/*
 * Measures start-up stages against the process's own start time. The start is read from
 * /proc/self/stat in clock ticks after boot and turned into nanoseconds on CLOCK_BOOTTIME. Each
 * mark() then compares the boot clock with that start and with the mark before. fromEnvironment
 * reads /proc only when the environment variable turns timing on. When the start cannot be read,
 * the first mark becomes the start.
 */
#include "app/StartupTimes.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

#include "common/FixedDecimal.h"

namespace nimbrela {

std::optional<uint64_t> processStartTicks(std::string_view statText) {
    // "pid (comm) state ppid ...": the command name may hold spaces and ")",
    // so the fields are counted from its last ")". The start time is field 22,
    // the 20th after the name.
    const size_t close = statText.rfind(')');
    // Without a ')' there is no point after the command name to count fields from.
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view rest = statText.substr(close + 1);
    // Each pass skips the leading spaces, then either parses the current field or drops it. The
    // loop starts at field 3, the state right after the name: for "1 (a b) S 0 ..." the fields
    // counted are " S", " 0", and so on.
    for (int field = 3; field <= 22; ++field) {
        const size_t begin = rest.find_first_not_of(' ');
        if (begin == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(begin);
        const size_t end = std::min(rest.find(' '), rest.size());
        if (field == 22) {
            uint64_t ticks = 0;
            const auto [at, error] = std::from_chars(rest.data(), rest.data() + end, ticks);
            // The number must fill the whole field, so "12x" gives nullopt.
            if (error != std::errc() || at != rest.data() + end) return std::nullopt;
            return ticks;
        }
        rest.remove_prefix(end);
    }
    return std::nullopt;
}

std::chrono::nanoseconds bootClockNow() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

std::optional<std::chrono::nanoseconds> processStartedAt() {
    std::ifstream in("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto ticks = processStartTicks(text);
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (!ticks || perSecond <= 0) return std::nullopt;
    // With 100 ticks a second, each tick is 10,000,000 ns, so 4321 ticks give 43.21 s after boot.
    return std::chrono::nanoseconds(static_cast<int64_t>(*ticks) * (1'000'000'000 / perSecond));
}

StartupTimes::Mode StartupTimes::modeFrom(const char* value) {
    if (value == nullptr || *value == '\0') return Mode::Off;
    // Any other non-empty value, such as "1", prints the lines without quitting.
    return std::string_view(value) == "quit" ? Mode::PrintAndQuit : Mode::Print;
}

StartupTimes StartupTimes::fromEnvironment() {
    const Mode mode = modeFrom(std::getenv("NIMBRELA_STARTUP_TIMES"));
    return StartupTimes(mode, mode == Mode::Off ? std::nullopt : processStartedAt());
}

StartupTimes::StartupTimes(Mode mode, std::optional<std::chrono::nanoseconds> startedAt, std::FILE* out)
    : mode_(mode), startedAt_(startedAt), out_(out) {
    // last_ starts at the process start, so the first mark's gap equals its time since the start.
    if (startedAt_) last_ = *startedAt_;
}

void StartupTimes::mark(std::string_view stage) {
    if (!enabled()) return;
    const std::chrono::nanoseconds now = bootClockNow();
    // When the start is unknown, the first mark sets both times to now and prints 0.0 ms twice.
    if (!startedAt_) startedAt_ = last_ = now;
    std::fputs(line(stage, now - *startedAt_, now - last_).c_str(), out_);
    std::fflush(out_);
    last_ = now;
}

std::string StartupTimes::line(std::string_view stage, std::chrono::nanoseconds sinceStart,
                               std::chrono::nanoseconds sinceLast) {
    // Nanoseconds become milliseconds with one decimal, so 212400000 ns prints as 212.4.
    const auto ms = [](std::chrono::nanoseconds d) { return fixedDecimal(static_cast<double>(d.count()) / 1e6, 1); };
    return "nimbrela: start-up " + ms(sinceStart) + " ms (+" + ms(sinceLast) + " ms) " + std::string(stage) + "\n";
}

}  // namespace nimbrela
