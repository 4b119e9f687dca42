// The table work of one refresh: counting the band lists with grouping on,
// the combined rows, the band titles, and the group size of each drawn row.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "tests/support/ScaledDemoScan.h"
#include "scan/ApTable.h"
#include "scan/MonitorTargets.h"

namespace nimbrela {
namespace {

// Realistic tables: radios in clusters of up to four BSSIDs per device on
// all three bands, strongest first.
std::vector<ApEntry> makeTable(int n) {
    static const int kCh[3][4] = {{1, 6, 11, 6}, {36, 52, 100, 149}, {5, 37, 69, 101}};
    std::vector<ApEntry> list;
    for (int i = 0; i < n; ++i) {
        ApEntry e;
        const int band = i % 3;
        e.band = bandAt(band);
        e.channel = kCh[band][(i / 3) % 4];
        char b[18];
        std::snprintf(b, sizeof b, "00:1D:73:%02X:%02X:%02X", (i / 12) % 256, band, (i % 4) * 3);
        e.bssid = *MacAddress::parse(b);
        e.ssid = "Office-" + std::to_string(i / 12);
        e.vendor = i % 2 ? "Buffalo" : "NEC";
        e.rssiDbm = -30 - i / 6;
        e.rsnElement = true;
        e.rsnSuites = {{0x000FAC04}, {0x000FAC02}};
        list.push_back(std::move(e));
    }
    return list;
}

void BM_RefreshTable(benchmark::State& state) {
    ScanFilters f;
    f.group = true;
    f.groupTolerance = 15;
    f.text = "office";
    ApTable t(f);
    const std::vector<ApEntry> list = makeTable(static_cast<int>(state.range(0)));
    const std::vector<std::string> targets = {list[0].bssid.text(), list[5].bssid.text(), "00:00:00:00:00:00"};
    for (auto _ : state) {
        // A refresh hands over a list of its own; the copy is the benchmark's.
        state.PauseTiming();
        std::vector<ApEntry> scan = list;
        state.ResumeTiming();
        t.replace(std::move(scan));
        t.buildAllRows();
        int sizes = 0;
        const auto& rows = t.allRows();
        for (size_t r = 0; r < rows.size() && r < 40; ++r)
            if (!rows[r].isTitle) sizes += t.groupSize(rows[r].apIndex);
        benchmark::DoNotOptimize(sizes);
        benchmark::DoNotOptimize(t.bandTitle(1));
        benchmark::DoNotOptimize(monitorSamples(targets, t.apList()));
    }
}
BENCHMARK(BM_RefreshTable)->Arg(50)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The same work on the demo environment scaled to a crowded hall: its
// real groups, names and bands, decoded with the built-in makers.
void BM_RefreshTableScaledDemo(benchmark::State& state) {
    const std::vector<ApEntry> list = scaledDemoScan(static_cast<size_t>(state.range(0)));
    ScanFilters f;
    f.group = true;
    f.groupTolerance = 15;
    ApTable t(f);
    const std::vector<std::string> targets = {list[0].bssid.text(), list[5].bssid.text(), "00:00:00:00:00:00"};
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ApEntry> scan = list;
        state.ResumeTiming();
        t.replace(std::move(scan));
        t.buildAllRows();
        benchmark::DoNotOptimize(t.bandTitle(1));
        benchmark::DoNotOptimize(monitorSamples(targets, t.apList()));
    }
    state.counters["aps"] = static_cast<double>(list.size());
}
BENCHMARK(BM_RefreshTableScaledDemo)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbrela

BENCHMARK_MAIN();
