// Speed of a scrape: the demo environment's scan (50 BSSs, with the link)
// rendered as the Prometheus text, and one scan recorded into the sensor's
// series. The goal for the render is well under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "analysis/BssListDecoder.h"
#include "metrics/SensorMetrics.h"
#include "wlan/ConnectionQueries.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"

using namespace nimbrela;

namespace {

constexpr size_t kBssCount = 50;

// A scan of the demo environment cut to 50 BSSs, strongest first.
std::vector<ApEntry> demoScan(WlanClient& client) {
    std::vector<ApEntry> entries = decodeScan(client.readScan(), nullptr);
    sortByRssi(entries);
    entries.resize(std::min(entries.size(), kBssCount));
    return entries;
}

SensorMetrics demoSensor(const std::vector<ApEntry>& entries, WlanClient& client) {
    SensorMetricsOptions options;
    options.sensorName = "floor-1";
    options.monitorTargets = {entries.front().bssid.text(), "02:00:00:00:00:01"};
    SensorMetrics metrics(options);
    metrics.recordScan(entries, 1765591234.0, 0.002);
    metrics.recordScanRequest(true);
    metrics.recordLink(queryConnection(client), queryStatistics(client), 3, 1);
    return metrics;
}

void BM_RenderDemoScrape(benchmark::State& state) {
    DemoService demo(1);
    WlanClient client(demo);
    client.pickBestInterface();
    const std::vector<ApEntry> entries = demoScan(client);
    const SensorMetrics metrics = demoSensor(entries, client);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string scrape = metrics.render();
        bytes = scrape.size();
        benchmark::DoNotOptimize(scrape.data());
    }
    state.counters["bss"] = static_cast<double>(entries.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderDemoScrape)->Unit(benchmark::kMicrosecond);

void BM_RecordDemoScan(benchmark::State& state) {
    DemoService demo(1);
    WlanClient client(demo);
    client.pickBestInterface();
    const std::vector<ApEntry> entries = demoScan(client);
    SensorMetrics metrics = demoSensor(entries, client);
    double now = 1765591234.0;
    for (auto _ : state) {
        metrics.recordScan(entries, now += 10.0, 0.002);
    }
    state.counters["bss"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_RecordDemoScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
