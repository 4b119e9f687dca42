// One full refresh of the scan window with 300 (and 1000) APs: retrieval from the demo
// environment (scaled up to 300 radios), decoding (the elements that changed
// since the last scan), the RSSI sort, the band lists with grouping on, and one redraw of a 1600×900 combined list (the
// rows whose content changed, as the window draws it). The memory benchmark repeats it 10,000 times (300 and 1000 APs)
// and reports the resident memory before and after, which must stay flat.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ResidentMemory.h"
#include "analysis/BssListDecoder.h"
#include "scan/ApTable.h"
#include "scan/ListPainter.h"
#include "scan/MonitorTargets.h"
#include "scan/ScanFilters.h"
#include "ui/Canvas.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/ScaledDemoService.h"

namespace nimbrela {
namespace {

constexpr size_t kAps = 300;

struct Refresh {
    size_t aps;
    ScaledDemoService service{aps};
    WlanClient client{service};
    ScanDecoder decoder;  // as the window keeps it: elements that did not change are not read again
    ScanFilters filters;
    ApTable table{filters};
    Canvas canvas{1600, 900};
    ListPaintState state;
    PanelMemory drawn;  // as the window keeps it: rows that did not change are not painted again
    std::vector<std::string> monitored;

    explicit Refresh(size_t count = kAps) : aps(count) {
        filters.group = true;
        std::vector<std::string> texts, guids;
        client.listInterfaces(texts, guids);
        if (!guids.empty()) client.selectInterface(guids.front());
        // The scan holds `aps` raw entries: each decodes into at least one
        // radio however the demo's edge APs come and go, and once() keeps the
        // first `aps` radios.
        state.grouping = true;
        state.nss = 2;
        state.isMonitored = [](std::string_view) { return false; };
    }

    void once() {
        client.requestScan();
        std::vector<ApEntry> list = decoder.decode(client.readScan(), nullptr);
        if (list.size() > aps) list.resize(aps);
        sortByRssi(list);
        table.replace(std::move(list));  // counts the band lists
        table.buildAllRows();
        drawAllPanel(canvas, table, 0, state, &drawn);
    }
};

void BM_FullRefresh300(benchmark::State& st) {
    Refresh r;
    r.once();
    if (r.table.apList().size() != kAps) st.SkipWithError("the demo list did not scale to 300");
    for (auto _ : st) {
        r.once();
        benchmark::DoNotOptimize(r.canvas.image().constBits());
    }
    st.counters["aps"] = static_cast<double>(r.table.apList().size());
}
BENCHMARK(BM_FullRefresh300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FullRefresh1000(benchmark::State& st) {
    Refresh r(1000);
    r.once();
    if (r.table.apList().size() != 1000) st.SkipWithError("the demo list did not scale to 1000");
    for (auto _ : st) {
        r.once();
        benchmark::DoNotOptimize(r.canvas.image().constBits());
    }
    st.counters["aps"] = static_cast<double>(r.table.apList().size());
}
BENCHMARK(BM_FullRefresh1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The parts of one refresh, to see where the time goes.
void BM_PartRetrieveAndSort(benchmark::State& st) {
    Refresh r;
    for (auto _ : st) {
        r.client.requestScan();
        std::vector<ApEntry> list = decodeScan(r.client.readScan(), nullptr);
        sortByRssi(list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_PartRetrieveAndSort)->Unit(benchmark::kMillisecond);

void BM_PartCountBandsGrouped(benchmark::State& st) {
    Refresh r;
    r.once();
    for (auto _ : st) {
        r.table.countBands();
        r.table.buildAllRows();
    }
}
BENCHMARK(BM_PartCountBandsGrouped)->Unit(benchmark::kMillisecond);

void BM_PartDraw1600x900(benchmark::State& st) {
    Refresh r;
    r.once();
    for (auto _ : st) {
        drawAllPanel(r.canvas, r.table, 0, r.state);
        benchmark::DoNotOptimize(r.canvas.image().constBits());
    }
}
BENCHMARK(BM_PartDraw1600x900)->Unit(benchmark::kMillisecond);

void BM_PartRowFacts40(benchmark::State& st) {
    Refresh r;
    r.once();
    for (auto _ : st)
        for (int i = 0; i < 40; ++i) benchmark::DoNotOptimize(rowFacts(r.table, i, r.state));
}
BENCHMARK(BM_PartRowFacts40)->Unit(benchmark::kMillisecond);

void BM_PartText920(benchmark::State& st) {
    Refresh r;
    r.once();
    for (auto _ : st)
        for (int i = 0; i < 920; ++i) r.canvas.drawText(10, 10, "WPA2-PSK(AES)", kBlack);
}
BENCHMARK(BM_PartText920)->Unit(benchmark::kMillisecond);

void BM_PartFit200(benchmark::State& st) {
    Refresh r;
    r.once();
    for (auto _ : st)
        for (int i = 0; i < 200; ++i)
            benchmark::DoNotOptimize(r.canvas.fit("HT 2SS SGI20 | HE(11ax) | BSS Color 12 | 拡張", 216));
}
BENCHMARK(BM_PartFit200)->Unit(benchmark::kMillisecond);

// 10,000 refreshes in one run. The text caches of the canvas fill up to their
// bound and start again (uptimes and signal values change every scan), so the
// resident size swings within that bound; it is sampled at the start and
// every 1,000 refreshes and must stay within a megabyte or so of the sample
// at 1,000.
void BM_MemoryOver10000Refreshes(benchmark::State& st) {
    for (auto _ : st) {
        Refresh r(static_cast<size_t>(st.range(0)));
        for (int i = 0; i <= 10000; ++i) {
            if (i % 1000 == 0) addResidentSample(st, i);
            if (i < 10000) r.once();
        }
    }
}
BENCHMARK(BM_MemoryOver10000Refreshes)->Arg(300)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace nimbrela

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
