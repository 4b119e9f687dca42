/*
 * Turns SIGTERM, SIGINT and SIGHUP into one process-wide stop flag while an instance lives, and
 * puts the earlier handlers back when it is destroyed. sleep() waits in slices of at most 50 ms,
 * so a signal cuts a long wait short within about that time.
 */
#include "app/StopSignals.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace nimbrela {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<bool> g_stopRequested{false};

extern "C" void requestStop(int) { g_stopRequested.store(true); }

}  // namespace

StopSignals::StopSignals() {
    // The flag is cleared on each construction, so a stop left over from an earlier instance does
    // not end the next run at once.
    g_stopRequested.store(false);
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a write in progress finishes rather than failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &old_[i]);
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &old_[i], nullptr);
}

const std::atomic<bool>& StopSignals::flag() const { return g_stopRequested; }

void StopSignals::sleep(int ms) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!g_stopRequested.load()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) break;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(end - now, std::chrono::milliseconds(50)));
    }
}

}  // namespace nimbrela
