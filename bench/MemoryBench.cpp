// Resident memory over 10,000 refreshes of the scan window's table with
// 1000 APs (the demo environment scaled up; signals and uptimes change every
// scan): retrieval, decoding with the makers, the RSSI sort, the list order,
// the band lists with grouping, the combined rows and the monitor's feed;
// everything a refresh does but drawing (bench_refresh measures that too, at
// ~8 ms a refresh). The resident size is sampled at the start and after every
// 1,000 refreshes; it must stay flat.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ResidentMemory.h"
#include "analysis/BssListDecoder.h"
#include "analysis/Vendors.h"
#include "scan/ApTable.h"
#include "scan/ListSort.h"
#include "scan/MonitorTargets.h"
#include "scan/ScanFilters.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/ScaledDemoService.h"

namespace nimbrela {
namespace {

constexpr size_t kAps = 1000;

void BM_MemoryOver10000TableRefreshes(benchmark::State& state) {
    for (auto _ : state) {
        ScaledDemoService service(kAps);
        WlanClient client(service);
        std::vector<std::string> texts, guids;
        client.listInterfaces(texts, guids);
        if (!guids.empty()) client.selectInterface(guids.front());
        const VendorTable vendors = VendorTable::builtIn();
        ScanFilters filters;
        filters.group = true;
        ApTable table(filters);
        ListOrder order;
        std::vector<std::string> targets;
        size_t aps = 0;
        for (int i = 0; i <= 10000; ++i) {
            if (i % 1000 == 0) addResidentSample(state, i);
            if (i == 10000) break;
            client.requestScan();
            std::vector<ApEntry> list = decodeScan(client.readScan(), &vendors);
            if (list.size() > kAps) list.resize(kAps);
            sortByRssi(list);
            if (targets.empty())
                for (size_t t = 0; t < list.size(); t += 100) targets.push_back(list[t].bssid.text());
            order.arrange(list, kDefaultListSort, computedKeys(kDefaultListSort.column, list, filters, 2));
            table.replace(std::move(list));
            table.buildAllRows();
            benchmark::DoNotOptimize(monitorSamples(targets, table.apList()));
            aps = table.apList().size();
        }
        state.counters["aps"] = static_cast<double>(aps);
    }
}
BENCHMARK(BM_MemoryOver10000TableRefreshes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace nimbrela

BENCHMARK_MAIN();
