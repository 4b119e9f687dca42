// Speed of the predicted maps, which redraw as the user moves a planned AP:
// a floor of 1000 × 700 cells with 20 APs of two radios each and 200 walls.
#include <benchmark/benchmark.h>

#include <random>

#include "survey/planning/Prediction.h"

using namespace nimbrela;
using namespace nimbrela::survey;

namespace {

// 100 × 70 m: rooms of 10 × 7 m in a grid of walls with doors, and 20 APs
// spread over them.
FloorDesign bigFloor() {
    FloorDesign design;
    std::mt19937 rng(3);
    std::uniform_int_distribution<uint32_t> material(0, 4);
    for (int i = 0; i <= 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            // Along x = 10 i and y = 7 i, one segment per room with a door of 1 m.
            design.walls.push_back({{10.0 * i, 7.0 * j + 1}, {10.0 * i, 7.0 * j + 7}, material(rng)});
            design.walls.push_back({{10.0 * j + 1, 7.0 * i}, {10.0 * j + 10, 7.0 * i}, material(rng)});
        }
    }
    design.walls.resize(200);
    std::uniform_real_distribution<double> x(1, 99), y(1, 69);
    for (int a = 0; a < 20; ++a) {
        PlannedAp ap;
        ap.name = "AP " + std::to_string(a + 1);
        ap.at = {x(rng), y(rng)};
        ap.radios = {{Band::Ghz2_4, 1 + 5 * (a % 3), 20, 17, 3}, {Band::Ghz5, 36 + 16 * (a % 4), 80, 20, 3}};
        design.aps.push_back(std::move(ap));
    }
    return design;
}

void predictedSignal(benchmark::State& state) {
    const FloorDesign design = bigFloor();
    const std::vector<PlacedAp> aps = ownAps(design);
    PredictionRequest request;
    request.widthM = 100;
    request.heightM = 70;
    request.cellM = 0.1;
    request.options.kind = static_cast<MapKind>(state.range(0));
    for (auto _ : state) {
        MapGrid grid = predictMap(design, aps, request);
        benchmark::DoNotOptimize(grid.values.data());
    }
    state.SetLabel(std::string(mapKindName(request.options.kind)));
}
BENCHMARK(predictedSignal)
    ->Arg(static_cast<int>(MapKind::Signal))
    ->Arg(static_cast<int>(MapKind::Overlap))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
