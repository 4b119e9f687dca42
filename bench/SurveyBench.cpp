// Speed of the survey's maps and project files, which must stay interactive:
// a map of 300 points over 1000 × 700 cells (the interpolation and its
// colours), the leave-one-out error of 300 points, and opening a project of
// 2000 points with 100 BSSs each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "survey/maps/Interpolator.h"
#include "survey/maps/MapLayer.h"
#include "survey/project/ProjectStore.h"

using namespace nimbrela;
using namespace nimbrela::survey;

namespace {

// 300 points over a 40 × 28 m floor, on a field with the ups and downs of a real one.
std::vector<Sample> surveyPoints() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> x(0, 40), y(0, 28), jitter(-3, 3);
    std::vector<Sample> out;
    for (int i = 0; i < 300; ++i) {
        const PlanPoint p{x(rng), y(rng)};
        out.push_back({p, -60 + 15 * std::sin(p.xM / 4) * std::cos(p.yM / 5) + jitter(rng)});
    }
    return out;
}

GridSpec screenGrid() {
    GridSpec g;
    g.cellM = 0.04;
    g.columns = 1000;
    g.rows = 700;
    return g;
}

void BM_MapOf300PointsAt1000x700Cells(benchmark::State& state) {
    const auto samples = surveyPoints();
    const ColourScale scale = defaultScale(MapKind::Signal);
    for (auto _ : state) {
        const Interpolator interpolator(samples);
        const MapGrid grid = interpolator.grid(screenGrid());
        const RgbaImage layer = mapLayer(grid, scale, LayerStyle{});
        benchmark::DoNotOptimize(layer.pixels.data());
    }
}
// The interpolation runs on every core, so the time that counts is the wall clock's.
BENCHMARK(BM_MapOf300PointsAt1000x700Cells)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two parts of the map on their own.
void BM_InterpolationOf300PointsAt1000x700Cells(benchmark::State& state) {
    const Interpolator interpolator(surveyPoints());
    for (auto _ : state) benchmark::DoNotOptimize(interpolator.grid(screenGrid()).values.data());
}
BENCHMARK(BM_InterpolationOf300PointsAt1000x700Cells)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColoursOf1000x700Cells(benchmark::State& state) {
    const MapGrid grid = Interpolator(surveyPoints()).grid(screenGrid());
    const ColourScale scale = defaultScale(MapKind::Signal);
    for (auto _ : state) benchmark::DoNotOptimize(mapLayer(grid, scale, LayerStyle{}).pixels.data());
}
BENCHMARK(BM_ColoursOf1000x700Cells)->Unit(benchmark::kMillisecond);

void BM_LeaveOneOutOf300Points(benchmark::State& state) {
    const Interpolator interpolator(surveyPoints());
    for (auto _ : state) benchmark::DoNotOptimize(interpolator.leaveOneOutError());
}
BENCHMARK(BM_LeaveOneOutOf300Points)->Unit(benchmark::kMillisecond);

// A project of 2000 points × 100 BSSs, written once through the store.
class LargeProject {
public:
    LargeProject() {
        path_ = std::filesystem::temp_directory_path() / ("nimbrela_bench_" + std::to_string(getpid()) + ".nimsurvey");
        std::filesystem::remove(path_);
        auto created = ProjectStore::create(path_);
        Floor floor;
        floor.name = "1F";
        created.store->addFloor(floor);
        std::mt19937 rng(9);
        std::uniform_int_distribution<int> rssi(-92, -35);
        for (int i = 0; i < 2000; ++i) {
            std::vector<HeardBss> heard(100);
            for (int b = 0; b < 100; ++b) {
                const MacAddress bssid(0x02, 0x00, 0x5E, 0x00, static_cast<uint8_t>(b / 8),
                                       static_cast<uint8_t>(b % 8));
                heard[b].bss = {bssid,
                                "SSID-" + std::to_string(b / 4),
                                b % 3 ? Band::Ghz5 : Band::Ghz2_4,
                                36 + b % 8 * 4,
                                80,
                                "WPA2-PSK(AES)",
                                "11ax",
                                1201};
                heard[b].rssiDbm = rssi(rng);
                heard[b].staCount = b % 7;
                heard[b].chUtil = b % 50;
            }
            SurveyPoint p;
            p.floorId = floor.id;
            p.at = {i % 40 + 0.5, i / 40 * 0.5};
            created.store->recordPoint(p, heard);
        }
    }
    ~LargeProject() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_OpenProjectOf2000PointsBy100Bss(benchmark::State& state) {
    static const LargeProject project;
    for (auto _ : state) {
        const OpenResult opened = ProjectStore::open(project.path());
        if (!opened.store || opened.store->project().points.size() != 2000) state.SkipWithError("not opened");
        benchmark::DoNotOptimize(opened.store.get());
    }
}
BENCHMARK(BM_OpenProjectOf2000PointsBy100Bss)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
