// Speed of the demo source: one scan of the simulated environment (every
// AP's state, its IEs built as bytes, the list encoded), one beacon's IEs
// through the IE builder, and the scan decoder over crowds of the demo's
// realistic entries (decode, analyse, expand, sort).
#include <benchmark/benchmark.h>

#include "analysis/Vendors.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/IeBuilder.h"

using namespace nimbrela;

namespace {

void BM_DemoScanAndBssList(benchmark::State& state) {
    DemoService demo(1);
    Buffer out;
    for (auto _ : state) {
        demo.scan(1, DemoService::adapterGuid());
        demo.getNetworkBssList(1, DemoService::adapterGuid(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_DemoScanAndBssList);

void BM_IeBuilderOfficeBeacon(benchmark::State& state) {
    for (auto _ : state) {
        IeBuilder b;
        b.ssid("Nimbrela-Office")
            .supportedRates({0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C})
            .country("JP", 36, 8, 23)
            .rsn(ieb::RsnParams::enterpriseFt())
            .bssLoad(14, 90)
            .rmEnabledCapabilities()
            .mobilityDomain(0x424E)
            .htCapabilities(ieb::ht::kWidth40 | ieb::ht::kSgi20 | ieb::ht::kSgi40, {0xFF, 0xFF})
            .htOperation(36, ieb::ht::kSecondaryAbove, true)
            .extendedCapabilities(true, true, true)
            .vhtCapabilities(ieb::vht::kSgi80, 2)
            .vhtOperation(ieb::vht::kOpWidth80Plus, 42, 0)
            .heCapabilities(ieb::he::kWidth40And80, 2)
            .heOperation({.bssColor = 12})
            .wmm();
        benchmark::DoNotOptimize(b.bytes().data());
    }
}
BENCHMARK(BM_IeBuilderOfficeBeacon);

}  // namespace

BENCHMARK_MAIN();
