#pragma once

// Interpolation of point values over the floor: a local Shepard method. A
// place takes the weighted mean of its nearest measurements within reach,
// with weights (r² − d²)² / d² where r is the distance of the next nearest
// one (or the reach): a measurement is met exactly where it was
// taken, every value lies between those of its neighbours (so no hot spot
// appears away from the measurements and no far point moves the maximum),
// and the surface has no seams where the set of neighbours changes. Beyond
// the reach of every measurement the value is unknown.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "floor/PlanPoint.h"

namespace nimbrela::survey {

struct Sample {
    PlanPoint at;
    double value = 0;
};

struct InterpolationSettings {
    double reachM = 8.0;  // farther from every measurement, a place is unknown
    int neighbours = 6;   // measurements that share in a place's value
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
    // The standard error of the estimate, dB (empty from the interpolator);
    // where it passes the unknown threshold the value is NaN.
    std::vector<float> errors;

    bool known(size_t cell) const { return values[cell] == values[cell]; }
    float at(int column, int row) const { return values[static_cast<size_t>(row) * spec.columns + column]; }
};

class Interpolator {
public:
    Interpolator(std::vector<Sample> samples, InterpolationSettings settings = {});

    const std::vector<Sample>& samples() const { return samples_; }
    const InterpolationSettings& settings() const { return settings_; }

    // nullopt where no measurement is within reach.
    std::optional<double> valueAt(PlanPoint p) const;
    // On all the processor's cores.
    MapGrid grid(const GridSpec& spec) const;
    // The root mean square of the errors made when each measurement is left
    // out and estimated from the others; measurements without a neighbour
    // within reach do not count. nullopt when none counts.
    std::optional<double> leaveOneOutError() const;

private:
    struct Estimate {
        float value = std::numeric_limits<float>::quiet_NaN();
        float nearestM = std::numeric_limits<float>::infinity();
    };
    struct Candidates {
        std::vector<float> x, y, value;
        std::vector<float> d2;  // room for the distances to the place in question
        void clear() {
            x.clear();
            y.clear();
            value.clear();
        }
    };
    struct Found {
        double d2;
        uint32_t index;
    };
    // The samples within `radius` of `centre` but `skip`, with their squared distances.
    void collect(PlanPoint centre, double radius, size_t skip, std::vector<Found>& found) const;
    // Those of them within sqrt(maxD2), as candidates.
    void fill(const std::vector<Found>& found, double maxD2, Candidates& out) const;
    Estimate estimate(float px, float py, Candidates& c) const;
    // The cells of tile rows firstTileRow .. endTileRow - 1.
    void fillTileRows(MapGrid& grid, int firstTileRow, int endTileRow) const;

    std::vector<Sample> samples_;
    InterpolationSettings settings_;
    // Samples sorted into square buckets of the reach's size, for the searches.
    double bucketM_ = 1;
    PlanPoint bucketOrigin_;
    int bucketColumns_ = 0;
    int bucketRows_ = 0;
    std::vector<uint32_t> bucketStart_;  // bucket b holds bucketItems_[bucketStart_[b] .. bucketStart_[b + 1])
    std::vector<uint32_t> bucketItems_;
};

}  // namespace nimbrela::survey
