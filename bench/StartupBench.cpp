// The windows program's start on Qt's offscreen platform and the demo source,
// stage by stage, each iteration a new program in a new settings folder:
//   build_ms     the scan window and the program around it
//   settings_ms  the settings restored, empty panels laid out
//   picture_ms   shown, up to the window's first picture
//   adapters_ms  after it: the adapter list, the first scan and refresh, and
//                with it the makers' registry (the system's copy, or none)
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

void startScanWindow(benchmark::State& state, const char* registryPath) {
    double build = 0, settings = 0, picture = 0, adapters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        DemoService service(1);
        const ProgramPaths paths{dir.path().toStdString(), dir.filePath("LOG").toStdString()};
        state.ResumeTiming();

        const Steady::time_point begin = Steady::now();
        std::optional<ScanProgram> program(std::in_place, service, paths, "", registryPath);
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

        state.PauseTiming();
        build += msBetween(begin, built);
        settings += msBetween(built, restored);
        picture += msBetween(restored, drawn);
        adapters += msBetween(drawn, started);
        form.shutDown();
        program.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = build / n;
    state.counters["settings_ms"] = settings / n;
    state.counters["picture_ms"] = picture / n;
    state.counters["adapters_ms"] = adapters / n;
}

void BM_StartWithSystemRegistry(benchmark::State& state) { startScanWindow(state, kSystemOuiRegistry); }
BENCHMARK(BM_StartWithSystemRegistry)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartWithBuiltInMakers(benchmark::State& state) { startScanWindow(state, "/nonexistent/oui.txt"); }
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
