// The windows program's start on Qt's offscreen platform and the demo source,
// stage by stage, each iteration a new program in a new settings folder:
//   build_ms     the scan window and the program around it
//   settings_ms  the settings restored, empty panels laid out
//   picture_ms   shown, up to the window's first picture
//   adapters_ms  after it: the adapter list, the first scan and refresh, and
//                with it the makers' registry (the system's copy, read from
//                its text at a first start, from the cache at a later one)
// The time per iteration is their sum; what runs before the application
// object exists (libraries, fonts) is measured by NIMBRELA_STARTUP_TIMES.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "app/GuiMain.h"
#include "app/ScanProgram.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela {
namespace {

using Steady = std::chrono::steady_clock;

double msBetween(Steady::time_point from, Steady::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The stages of one start, in ms.
struct StageTimes {
    double build = 0, settings = 0, picture = 0, adapters = 0;
};

// Starts `program` on `service`; the caller takes it down.
StageTimes startOnce(std::optional<ScanProgram>& program, WlanService& service, const QTemporaryDir& dir,
                     const char* registryPath) {
    const ProgramPaths paths{dir.path().toStdString(), dir.filePath("LOG").toStdString()};
    const Steady::time_point begin = Steady::now();
    program.emplace(service, paths, "", registryPath);
    ScanWindow& form = program->window();
    const Steady::time_point built = Steady::now();
    form.startUp(ScanWindow::AdapterStart::AfterFirstDraw);
    const Steady::time_point restored = Steady::now();
    Steady::time_point drawn{}, started{};
    QEventLoop loop;
    form.onFirstDrawn = [&drawn] { drawn = Steady::now(); };
    form.onStartedUp = [&started, &loop] {
        started = Steady::now();
        loop.quit();
    };
    form.show();
    loop.exec();
    return {msBetween(begin, built), msBetween(built, restored), msBetween(restored, drawn), msBetween(drawn, started)};
}

// The program's first start in a new settings folder, or (`again`) a later
// one: the settings and the makers' cache of the start before are there.
void startScanWindow(benchmark::State& state, const char* registryPath, bool again) {
    StageTimes sum;
    // Declared before the program, which goes first.
    const QTemporaryDir kept;
    std::optional<QTemporaryDir> fresh;
    DemoService service(1);
    std::optional<ScanProgram> program;
    if (again) startOnce(program, service, kept, registryPath);
    for (auto _ : state) {
        state.PauseTiming();
        // The start before is taken down outside the measure.
        if (program) program->window().shutDown();
        program.reset();
        fresh.emplace();
        state.ResumeTiming();
        const StageTimes t = startOnce(program, service, again ? kept : *fresh, registryPath);
        sum.build += t.build;
        sum.settings += t.settings;
        sum.picture += t.picture;
        sum.adapters += t.adapters;
    }
    if (program) program->window().shutDown();
    const double n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = sum.build / n;
    state.counters["settings_ms"] = sum.settings / n;
    state.counters["picture_ms"] = sum.picture / n;
    state.counters["adapters_ms"] = sum.adapters / n;
}

void BM_FirstStartWithSystemRegistry(benchmark::State& state) { startScanWindow(state, kSystemOuiRegistry, false); }
BENCHMARK(BM_FirstStartWithSystemRegistry)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LaterStartWithSystemRegistry(benchmark::State& state) { startScanWindow(state, kSystemOuiRegistry, true); }
BENCHMARK(BM_LaterStartWithSystemRegistry)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartWithBuiltInMakers(benchmark::State& state) { startScanWindow(state, "/nonexistent/oui.txt", false); }
BENCHMARK(BM_StartWithBuiltInMakers)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace nimbrela

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    nimbrela::styleWindowsApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
