#pragma once

// The active tests of one point on a thread of their own, for a window that
// must stay responsive: started, looked at from the window's timer, and
// cancelled. The thread belongs to the object: destroying it stops the test
// in progress (the child process is killed, see IperfProcess.h) and waits for
// the thread, so no thread outlives its owner.

#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "survey/active/ActiveRun.h"

namespace nimbrela::survey {

class ActiveRunner {
public:
    struct State {
        bool running = false;
        std::optional<ActiveProgress> progress;  // the test in progress
        std::vector<ActiveResult> finished;      // so far
    };

    ActiveRunner() = default;
    ~ActiveRunner() { stop(); }
    ActiveRunner(const ActiveRunner&) = delete;
    ActiveRunner& operator=(const ActiveRunner&) = delete;

    // Starts the tests, each tied to `link` (read by the caller: the link
    // is not read from the worker, as the caller's client is not meant for
    // two threads). False when tests are running already.
    bool start(const ActiveRequest& request, const LinkSnapshot& link);
    // Asks the tests to stop; `state()` says when they have.
    void cancel();
    // Cancels and waits for the thread.
    void stop();
    State state() const;
    // The results once the thread has ended (the thread is joined); nullopt while it runs.
    std::optional<std::vector<ActiveResult>> takeResults();

private:
    mutable std::mutex mutex_;
    State state_;
    std::jthread worker_;
};

}  // namespace nimbrela::survey
