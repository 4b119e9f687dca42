// Speed of the survey's maps and project files, which must stay interactive:
// a map of 300 points (and of 2000) over 1000 × 700 cells from five APs'
// estimated signal and its colours, the leave-one-out error of 300 points, a
// map of 100,000 points, inverse-distance weighting to compare, and opening a project of 2000
// points with 100 BSSs each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "survey/maps/MapLayer.h"
#include "survey/maps/SignalField.h"
#include "survey/maps/SurveyMap.h"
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

// A floor of 40 × 28 m surveyed at `count` random places, five APs heard at
// each: log-distance loss, a ripple for the shadowing, a little scatter.
Project surveyedFloor(int count) {
    Project project;
    Floor floor;
    floor.id = 1;
    floor.name = "1F";
    floor.widthM = 40;
    floor.heightM = 28;
    project.floors.push_back(floor);
    const PlanPoint aps[] = {{6, 5}, {20, 8}, {34, 6}, {12, 22}, {30, 21}};
    for (uint8_t b = 0; b < 5; ++b) {
        project.bsses.push_back({MacAddress(0x02, 0x00, 0x5E, 0x00, b, 0x00), "Office", Band::Ghz5, 36 + 4 * b, 80,
                                 "WPA2-PSK(AES)", "11ax", 1201});
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> x(0, 40), y(0, 28), jitter(-2, 2);
    for (int i = 0; i < count; ++i) {
        SurveyPoint p;
        p.id = i + 1;
        p.floorId = 1;
        p.at = {x(rng), y(rng)};
        for (uint32_t b = 0; b < 5; ++b) {
            const double d = std::hypot(p.at.xM - aps[b].xM, p.at.yM - aps[b].yM, 1.0);
            const double level = -35 - 30 * std::log10(d) + 4 * std::sin(p.at.xM / 3 + b) * std::cos(p.at.yM / 4);
            p.readings.push_back({b, static_cast<int32_t>(std::lround(level + jitter(rng))), std::nullopt});
        }
        project.points.push_back(std::move(p));
    }
    return project;
}

MapRequest screenRequest() {
    MapRequest request;
    request.floorId = 1;
    request.cellM = 0.04;  // 1000 × 700 cells
    return request;
}

void mapOf(benchmark::State& state, int count, double cellM) {
    const Project project = surveyedFloor(count);
    MapRequest request = screenRequest();
    request.cellM = cellM;
    const ColourScale scale = defaultScale(MapKind::Signal);
    for (auto _ : state) {
        const SurveyMap map = buildMap(project, request);
        const RgbaImage layer = mapLayer(map.grid, scale, LayerStyle{});
        benchmark::DoNotOptimize(layer.pixels.data());
    }
}

// The map runs on every core, so the time that counts is the wall clock's.
void BM_MapOf300PointsAt1000x700Cells(benchmark::State& state) { mapOf(state, 300, 0.04); }
BENCHMARK(BM_MapOf300PointsAt1000x700Cells)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MapOf2000PointsAt1000x700Cells(benchmark::State& state) { mapOf(state, 2000, 0.04); }
BENCHMARK(BM_MapOf2000PointsAt1000x700Cells)->Unit(benchmark::kMillisecond)->UseRealTime();

// As the heatmap command draws a PNG: 20 pixels to the metre.
void BM_MapOf100000Points(benchmark::State& state) { mapOf(state, 100000, 0.05); }
BENCHMARK(BM_MapOf100000Points)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Each of the five fields left out point by point (as the map's error figure does).
void BM_LeaveOneOutOf300Points(benchmark::State& state) {
    const Project project = surveyedFloor(300);
    std::vector<std::vector<Sample>> samples(5);
    for (const SurveyPoint& p : project.points) {
        for (const Reading& r : p.readings) samples[r.bss].push_back({p.at, static_cast<double>(r.rssiDbm)});
    }
    static const std::vector<Wall> noWalls;
    for (auto _ : state) {
        double sum = 0;
        for (const std::vector<Sample>& s : samples) {
            const SignalField field(s, EstimatorKind::Model, {20, 14}, noWalls);
            for (size_t i = 0; i < s.size(); ++i) sum += field.leaveOneOut(i).value;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LeaveOneOutOf300Points)->Unit(benchmark::kMillisecond);

// Inverse-distance weighting, for comparison.
void BM_IdwMapOf300PointsAt1000x700Cells(benchmark::State& state) {
    const Project project = surveyedFloor(300);
    MapRequest request = screenRequest();
    request.estimator = EstimatorKind::Idw;
    const ColourScale scale = defaultScale(MapKind::Signal);
    for (auto _ : state) {
        const SurveyMap map = buildMap(project, request);
        benchmark::DoNotOptimize(mapLayer(map.grid, scale, LayerStyle{}).pixels.data());
    }
}
BENCHMARK(BM_IdwMapOf300PointsAt1000x700Cells)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two parts of the map on their own: one field's raster, and the colours.
void BM_IdwFieldOf300PointsAt1000x700Cells(benchmark::State& state) {
    static const std::vector<Wall> noWalls;
    const SignalField field(surveyPoints(), EstimatorKind::Idw, {}, noWalls);
    std::vector<float> values, errors;
    for (auto _ : state) {
        field.raster(screenGrid(), values, errors);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_IdwFieldOf300PointsAt1000x700Cells)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColoursOf1000x700Cells(benchmark::State& state) {
    const MapGrid grid = buildMap(surveyedFloor(300), screenRequest()).grid;
    const ColourScale scale = defaultScale(MapKind::Signal);
    for (auto _ : state) benchmark::DoNotOptimize(mapLayer(grid, scale, LayerStyle{}).pixels.data());
}
BENCHMARK(BM_ColoursOf1000x700Cells)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdwLeaveOneOutOf300Points(benchmark::State& state) {
    static const std::vector<Wall> noWalls;
    const SignalField field(surveyPoints(), EstimatorKind::Idw, {}, noWalls);
    for (auto _ : state) {
        double sum = 0;
        for (size_t i = 0; i < field.samples().size(); ++i) sum += field.leaveOneOut(i).value;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_IdwLeaveOneOutOf300Points)->Unit(benchmark::kMillisecond);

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
