#pragma once

// Work split into bands on the processor's cores.

#include <algorithm>
#include <thread>
#include <vector>

namespace nimbrela::survey {

// Runs body(first, end) over [0, count) in bands, one per core (at most 8);
// each band must write only its own results.
template <typename Body>
void inBands(int count, const Body& body) {
    constexpr int kMaxWorkers = 8;
    if (count <= 0) return;
    const int workers =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(kMaxWorkers, count));
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w) {
        threads.emplace_back([&, w] { body(count * w / workers, count * (w + 1) / workers); });
    }
    body(0, count / workers);
    for (std::thread& t : threads) t.join();
}

}  // namespace nimbrela::survey
