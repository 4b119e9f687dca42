/*
 * Runs one point's active tests on a worker jthread and copies their progress and finished results
 * into a mutex-guarded State that the owner polls; start, cancel, stop and takeResults coordinate
 * only through that State and joins of the worker.
 */
#include "survey/active/ActiveRunner.h"

namespace nimbrela::survey {

bool ActiveRunner::start(const ActiveRequest& request, const LinkSnapshot& link) {
    {
        std::lock_guard lock(mutex_);
        if (state_.running) return false;
        // Setting running under the lock, before any thread exists, makes a second start fail even
        // if the worker has not begun yet.
        state_ = State{true, std::nullopt, {}};
    }
    if (worker_.joinable()) worker_.join();
    worker_ = std::jthread([this, request, link](std::stop_token stop) {
        runActiveTests(
            request, [link] { return link; }, stop,
            [this](const ActiveProgress& p) {
                std::lock_guard lock(mutex_);
                state_.progress = p;
            },
            [this](const ActiveResult& r) {
                std::lock_guard lock(mutex_);
                state_.finished.push_back(r);
            });
        std::lock_guard lock(mutex_);
        state_.running = false;
        state_.progress.reset();
    });
    return true;
}

void ActiveRunner::cancel() {
    if (worker_.joinable()) worker_.request_stop();
}

void ActiveRunner::stop() {
    cancel();
    if (worker_.joinable()) worker_.join();
}

ActiveRunner::State ActiveRunner::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::optional<std::vector<ActiveResult>> ActiveRunner::takeResults() {
    {
        std::lock_guard lock(mutex_);
        if (state_.running) return std::nullopt;
    }
    // Running is cleared only as the worker's last locked step, so this join only waits out the
    // worker's final moments.
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    return std::move(state_.finished);
}

}  // namespace nimbrela::survey
