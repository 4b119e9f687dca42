// The monitor's work per scan and per hover: one update of 16 targets (with
// the CSV rows, and with the file append), and whole redraws of the overlay
// with 16 curves of 120 samples and of the channel chart with 16 bumps.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>

#include "monitor/MonitorWindow.h"
#include "monitor/MonitorCsv.h"
#include "monitor/GraphDrawing.h"
#include "monitor/MonitorDrawing.h"
#include "monitor/MonitorSlots.h"
#include "ui/Canvas.h"

namespace nimbrela {
namespace {

// 2025-01-31 14:03:27 UTC.
const WallTime kNow = std::chrono::system_clock::from_time_t(1738332207);

class NullSettings : public SettingsStore {
public:
    std::string read(std::string_view, std::string_view, std::string_view d) const override { return std::string(d); }
    void write(std::string_view, std::string_view, std::string_view) override {}
};

// 16 targets on 5 GHz channels, one of them out of range every fourth scan.
std::vector<MonitorTargetSample> targets(int scan) {
    static const int kCh[8] = {36, 44, 52, 60, 100, 116, 132, 149};
    std::vector<MonitorTargetSample> v;
    for (int i = 0; i < 16; ++i) {
        char b[18];
        std::snprintf(b, sizeof b, "00:1D:73:00:00:%02X", i);
        const bool in = !(i == 3 && scan % 4 == 0);
        v.push_back({b, in ? "Office-" + std::to_string(i) : "", in ? kCh[i % 8] : 0,
                     in ? -40 - (i * 3 + scan) % 55 : 0, in, in ? (i % 3 == 0 ? 80 : 20) : 0});
    }
    return v;
}

MonitorSlots fullHistory() {
    MonitorSlots m;
    for (int s = 0; s < 120; ++s) m.refresh(targets(s));
    return m;
}

void BM_OverlayRedraw16x120(benchmark::State& state) {
    const MonitorSlots m = fullHistory();
    Canvas c(800, 400);
    GraphState st;
    st.mode = kOverlay;
    st.hoveredRow = 5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawGraph(c, m, st));
        benchmark::DoNotOptimize(c.image().constBits());  // finish the painting
    }
}
BENCHMARK(BM_OverlayRedraw16x120)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ChartRedraw16Bumps(benchmark::State& state) {
    const MonitorSlots m = fullHistory();
    Canvas c(800, 400);
    ChartSelection sel;
    GraphState st;
    st.mode = kChannelOccupancy;
    st.band = 1;
    st.hoveredRow = 2;
    st.chartSelection = &sel;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawGraph(c, m, st));
        benchmark::DoNotOptimize(c.image().constBits());
    }
}
BENCHMARK(BM_ChartRedraw16Bumps)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The update itself and the batch of CSV rows it would write.
void BM_RefreshTargets16(benchmark::State& state) {
    MonitorSlots m = fullHistory();
    std::vector<std::vector<MonitorTargetSample>> scans;
    for (int s = 0; s < 8; ++s) scans.push_back(targets(s));
    const std::string t = csvDateTime(kNow);
    size_t k = 0;
    for (auto _ : state) {
        auto events = m.refresh(scans[k++ % scans.size()]);
        std::string rows;
        for (int i = 0; i < m.targetCount(); ++i) rows += monitorCsvRow(m.slot(i), t) + "\r\n";
        benchmark::DoNotOptimize(events);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_RefreshTargets16)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same with logging on: the rows appended to the monitor CSV.
void BM_RefreshTargetsWithAppend16(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("nimbrela_monbench_" + std::to_string(::getpid()));
    const LogFolder logs((dir / "LOG").string());
    NullSettings settings;
    MonitorCsvLog log(settings, logs);
    log.setEnabled(true, kNow);
    MonitorSlots m = fullHistory();
    std::vector<std::vector<MonitorTargetSample>> scans;
    for (int s = 0; s < 8; ++s) scans.push_back(targets(s));
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.refresh(scans[k++ % scans.size()]));
        benchmark::DoNotOptimize(log.writeMonitorCsv(m, kNow));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RefreshTargetsWithAppend16)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

class NoScanWindow : public ScanWindowApi {
public:
    void removeTarget(const std::string&) override {}
    void clearTargets() override {}
    void addTarget(const std::string&) override {}
};

// The whole call as the scan window makes it, logging off: the update, the
// layout and the redraw of the list, the graph (overlay) and the event list.
void BM_MonitorWindowRefreshTargets16(benchmark::State& state) {
    NoScanWindow scan;
    NullSettings settings;
    const LogFolder logs("/nonexistent/LOG");  // logging stays off
    const FakeClock clock(kNow);
    MonitorWindow form(scan, settings, logs, clock);
    form.controls().graphModeChoice->setCurrentIndex(kOverlay);
    for (int s = 0; s < 120; ++s) form.refreshTargets(targets(s));
    int k = 0;
    for (auto _ : state) form.refreshTargets(targets(k++ % 8));
}
BENCHMARK(BM_MonitorWindowRefreshTargets16)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace nimbrela

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
