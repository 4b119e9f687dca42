#pragma once

// The resident memory of this process, for benchmarks that show it stays flat.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace nimbrela {

// Resident size in KiB, from /proc/self/statm; what the allocator keeps
// unused is given back first, so that what is in use is counted.
inline long residentKb() {
    malloc_trim(0);
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * 4;  // 4 KiB pages
}

// One counter per sample, named by the refreshes done so far
// ("rss_kb_at_00000", "rss_kb_at_01000", ...), so that the line reads in order.
inline void addResidentSample(benchmark::State& state, int refreshes) {
    char name[32];
    std::snprintf(name, sizeof name, "rss_kb_at_%05d", refreshes);
    state.counters[name] = static_cast<double>(residentKb());
}

}  // namespace nimbrela
