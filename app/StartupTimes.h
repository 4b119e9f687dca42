#pragma once

// Where the time of a start goes. With NIMBRELA_STARTUP_TIMES set, the program
// prints one line per stage to stderr, each with the time since the process
// began (the kernel's start time, so loading the libraries counts too) and
// since the stage before:
//   nimbrela: start-up 212.4 ms (+35.1 ms) window-built
// With the value "quit" the program also ends once its start-up is done, so
// that a script can repeat the measure.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrela {

// The process's start time from the text of /proc/<pid>/stat, in clock ticks
// after boot; nullopt when the text is not in that form.
std::optional<uint64_t> processStartTicks(std::string_view statText);

// The time on CLOCK_BOOTTIME, the clock of the process start time.
std::chrono::nanoseconds bootClockNow();

// When this process began, on CLOCK_BOOTTIME; nullopt when /proc cannot say.
std::optional<std::chrono::nanoseconds> processStartedAt();

class StartupTimes {
public:
    enum class Mode { Off, Print, PrintAndQuit };

    // The mode from the value of NIMBRELA_STARTUP_TIMES (null or empty: off).
    static Mode modeFrom(const char* value);
    static StartupTimes fromEnvironment();

    // `startedAt`: the process start on CLOCK_BOOTTIME; none: the first mark's time.
    StartupTimes(Mode mode, std::optional<std::chrono::nanoseconds> startedAt, std::FILE* out = stderr);

    bool enabled() const { return mode_ != Mode::Off; }
    bool quitWhenStarted() const { return mode_ == Mode::PrintAndQuit; }

    // Prints the stage that ends now (nothing when off).
    void mark(std::string_view stage);
    // The line mark() prints, for a stage ending `sinceStart` after the start, `sinceLast` after the stage before.
    static std::string line(std::string_view stage, std::chrono::nanoseconds sinceStart,
                            std::chrono::nanoseconds sinceLast);

private:
    Mode mode_;
    std::optional<std::chrono::nanoseconds> startedAt_;
    std::chrono::nanoseconds last_{};
    std::FILE* out_;
};

}  // namespace nimbrela
