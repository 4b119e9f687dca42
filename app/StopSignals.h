#pragma once

// SIGTERM, SIGINT and SIGHUP ask a running command to stop: the command ends
// after the record it is printing, with its output flushed, instead of dying
// wherever the signal finds it. While an object of this class lives the
// handlers are installed; the previous ones come back when it goes.

#include <atomic>
#include <csignal>

namespace nimbrela {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Set once one of the signals has arrived.
    const std::atomic<bool>& flag() const;
    // Waits `ms`, in short steps, so that a stop request ends the wait at once.
    void sleep(int ms) const;

private:
    struct sigaction old_[3]{};
};

}  // namespace nimbrela
