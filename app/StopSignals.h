#pragma once

// Ctrl-C (SIGINT) and SIGTERM end a long-running command cleanly: while a
// StopSignals lives they only set a flag, which the command's loop and its
// waits look at; the previous handlers come back when it goes.

#include <atomic>
#include <csignal>

namespace nimbrela {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    const std::atomic<bool>& flag() const;
    // Waits `ms`, in short steps, so that a signal ends the wait at once.
    void sleep(int ms) const;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

}  // namespace nimbrela
