// One full refresh of the scan window with 300 APs: retrieval from the demo
// environment (scaled up to 300 radios), decoding, the RSSI sort, the band
// lists with grouping on, and one redraw of a 1600×900 combined list. The
// second benchmark repeats it 10,000 times and reports the resident memory
// before and after, which must stay flat.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "scan/ApTable.h"
#include "scan/ListPainter.h"
#include "scan/MonitorTargets.h"
#include "scan/ScanFilters.h"
#include "ui/Canvas.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

constexpr size_t kAps = 300;

// The demo environment, each of its radios repeated under other BSSIDs (and a
// slightly different signal) until the list holds `rawEntries` entries (some
// of which expand into several radios when decoded).
class ScaledDemo : public WlanService {
public:
    size_t rawEntries = kAps;

    uint32_t openHandle(WlanHandle& h) override { return demo_.openHandle(h); }
    void closeHandle(WlanHandle h) override { demo_.closeHandle(h); }
    uint32_t enumInterfaces(WlanHandle h, Buffer& out) override { return demo_.enumInterfaces(h, out); }
    uint32_t scan(WlanHandle h, const Guid& g) override { return demo_.scan(h, g); }
    uint32_t queryInterface(WlanHandle h, const Guid& g, WlanOpcode op, Buffer& out) override {
        return demo_.queryInterface(h, g, op, out);
    }
    uint32_t getNetworkBssList(WlanHandle, const Guid&, Buffer& out) override {
        const std::vector<layout::BssFields> base = demo_.environment().bssEntries();
        std::vector<layout::BssFields> all;
        all.reserve(rawEntries);
        for (size_t i = 0; all.size() < rawEntries && !base.empty(); ++i) {
            layout::BssFields f = base[i % base.size()];
            const size_t copy = i / base.size();
            f.bssid[3] = static_cast<uint8_t>(f.bssid[3] + copy);
            f.rssiDbm -= static_cast<int32_t>(copy);
            all.push_back(std::move(f));
        }
        out = layout::encodeBssList(all);
        return kWlanOk;
    }

private:
    DemoService demo_{1};
};

struct Refresh {
    ScaledDemo service;
    WlanClient client{service};
    ScanFilters filters;
    ApTable table{filters};
    Canvas canvas{1600, 900};
    ListPaintState state;
    std::vector<std::string> monitored;

    Refresh() {
        filters.group = true;
        std::vector<std::string> texts, guids;
        client.listInterfaces(texts, guids);
        if (!guids.empty()) client.selectInterface(guids.front());
        // The fewest raw entries whose decoded list (Multiple BSSID expanded)
        // holds at least 300 radios; once() keeps the first 300 of them.
        std::vector<ApEntry> list;
        for (;;) {
            --service.rawEntries;
            if (service.rawEntries < 1 || client.getBssList(list) < static_cast<int>(kAps)) {
                ++service.rawEntries;
                break;
            }
        }
        state.grouping = true;
        state.nss = 2;
        state.isMonitored = [](std::string_view) { return false; };
    }

    void once() {
        client.requestScan();
        std::vector<ApEntry> list;
        client.getBssList(list);
        if (list.size() > kAps) list.resize(kAps);
        sortByRssi(list);
        table.replace(std::move(list));  // counts the band lists
        table.buildAllRows();
        drawAllPanel(canvas, table, 0, state);
    }
};

void BM_FullRefresh300(benchmark::State& st) {
    Refresh r;
    r.once();
    if (r.table.apCount() != static_cast<int32_t>(kAps)) st.SkipWithError("the demo list did not scale to 300");
    for (auto _ : st) {
        r.once();
        benchmark::DoNotOptimize(r.canvas.image().constBits());
    }
    st.counters["aps"] = r.table.apCount();
}
BENCHMARK(BM_FullRefresh300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

long residentKb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * 4;  // 4 KiB pages
}

void BM_MemoryOver10000Refreshes(benchmark::State& st) {
    Refresh r;
    for (int i = 0; i < 100; ++i) r.once();  // warm caches (fonts, glyphs)
    const long before = residentKb();
    for (auto _ : st) r.once();
    const long after = residentKb();
    st.counters["rss_before_kb"] = static_cast<double>(before);
    st.counters["rss_after_kb"] = static_cast<double>(after);
    st.counters["rss_growth_kb"] = static_cast<double>(after - before);
}
BENCHMARK(BM_MemoryOver10000Refreshes)->Iterations(10000)->Unit(benchmark::kMillisecond);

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
