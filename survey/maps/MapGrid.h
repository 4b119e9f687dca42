#pragma once

// The raster a map is drawn on, and the readings it is estimated from.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "floor/PlanPoint.h"

namespace nimbrela::survey {

struct Sample {
    PlanPoint at;
    double value = 0;
};

struct InterpolationSettings {
    // How far around its points a floor of unknown size reaches, and where a
    // grid without standard errors fades out.
    double reachM = 8.0;
};

// A raster over the floor; cell (column, row) has its centre at
// origin + ((column + ½) × cell, (row + ½) × cell).
struct GridSpec {
    PlanPoint origin;
    double cellM = 0.25;
    int columns = 0;
    int rows = 0;

    PlanPoint centre(int column, int row) const {
        return {origin.xM + (column + 0.5) * cellM, origin.yM + (row + 0.5) * cellM};
    }
    size_t cellCount() const { return static_cast<size_t>(columns) * static_cast<size_t>(rows); }
};

// The largest raster a map allocates, in cells and along one side.
inline constexpr size_t kMaxGridCells = 16 * 1024 * 1024;
inline constexpr double kMaxGridSide = 16384;

// The grid that covers `widthM` × `heightM` from (0, 0) in cells of `cellM`,
// or of larger cells where those would make more than kMaxGridCells.
GridSpec gridCovering(double widthM, double heightM, double cellM);

struct MapGrid {
    GridSpec spec;
    std::vector<float> values;    // row by row; NaN where unknown
    std::vector<float> nearestM;  // distance to the nearest measurement; infinity when none is within reach
    // The standard error of the estimate, dB (may be empty); where it passes
    // the unknown threshold the value is NaN.
    std::vector<float> errors;

    bool known(size_t cell) const { return values[cell] == values[cell]; }
    float at(int column, int row) const { return values[static_cast<size_t>(row) * spec.columns + column]; }
};

}  // namespace nimbrela::survey
