/*
 * Estimates one BSS's signal at any place from its samples. The constructor picks a method from
 * the count and the requested kind: none, a single reading, nearest, IDW, or the model (a
 * path-loss trend plus kriging of its residuals). For the model it fits once and measures the
 * typical reading spacing. at and leaveOneOut route to fallback or modelAt, and raster fills a
 * lattice in parallel bands. walls_ points at the caller's walls.
 */
#include "survey/maps/SignalField.h"

#include <algorithm>
#include <cmath>

#include "survey/maps/Lattice.h"
#include "survey/maps/Parallel.h"

namespace nimbrela::survey {

namespace {

// Readings closer than 1 mm (squared) count as one place.
constexpr double kSamePlaceM2 = 1e-6;
// Where the readings say nothing, a fallback's error grows with the distance
// to the nearest one: about 6 dB at 8 m.
constexpr double kFallbackNoiseDb = 2.0;
constexpr double kFallbackDbPerM = 0.75;
// Beyond the survey's own spacing the model's error grows by this much per
// metre: the residuals there (walls, furniture) are nobody's guess.
constexpr double kModelDbPerM = 1.0;
constexpr double kTileM = 2.0;  // places that share one kriging neighbourhood
// Caps how many readings are used to measure the spacing.
constexpr size_t kMaxSpacingSamples = 500;

struct Method {
    EstimatorKind kind;
    std::string_view name;
};
constexpr Method kMethods[] = {
    {EstimatorKind::Model, "model"}, {EstimatorKind::Idw, "idw"}, {EstimatorKind::Nearest, "nearest"}};

// At 0 m the error is 2 dB; at 8 m it is sqrt(4 + 36) ≈ 6.3 dB.
double fallbackError(double distanceM) {
    return std::sqrt(kFallbackNoiseDb * kFallbackNoiseDb + kFallbackDbPerM * kFallbackDbPerM * distanceM * distanceM);
}

}  // namespace

std::string_view estimatorName(EstimatorKind kind) {
    for (const Method& m : kMethods) {
        if (m.kind == kind) return m.name;
    }
    // An unknown kind gives an empty name.
    return {};
}

std::optional<EstimatorKind> estimatorNamed(std::string_view name) {
    for (const Method& m : kMethods) {
        if (m.name == name) return m.kind;
    }
    return std::nullopt;
}

SignalField::SignalField(std::vector<Sample> samples, EstimatorKind kind, PlanPoint apStart,
                         const std::vector<Wall>& walls)
    : samples_(std::move(samples)), walls_(&walls) {
    std::vector<PlanPoint> at;
    at.reserve(samples_.size());
    for (const Sample& s : samples_) at.push_back(s.at);
    // The index is built before the early returns, so it exists for every method.
    index_ = SpatialIndex(at);
    if (samples_.empty()) return;
    // A single reading always means Single, whatever kind was asked for.
    if (samples_.size() == 1) {
        method_ = Method::Single;
        return;
    }
    switch (kind) {
    case EstimatorKind::Nearest: method_ = Method::Nearest; return;
    case EstimatorKind::Idw: method_ = Method::Idw; return;
    case EstimatorKind::Model: break;
    }
    // Model was requested but there are too few readings to fit, so IDW is used.
    if (samples_.size() < kMinFitSamples) {
        method_ = Method::Idw;
        return;
    }
    method_ = Method::Model;
    fit_.modelled = true;
    fit_.trend = fitPathLoss(samples_, apStart, walls);
    std::vector<Sample> residuals = samples_;
    // Residuals are readings minus the trend at their places; the variogram and kriging work on
    // these alone.
    for (Sample& s : residuals) s.value -= fit_.trend.levelAt(s.at, walls);
    fit_.variogram = crossValidated(residuals, fitVariogram(residuals));
    kriging_ = LocalKriging(residuals, fit_.variogram);
    // The median distance from a reading to its nearest neighbour.
    std::vector<double> gaps;
    std::vector<Neighbour> near;
    // Ceiling division: 1200 samples give step 3, so 400 readings are measured.
    const size_t step = (samples_.size() + kMaxSpacingSamples - 1) / kMaxSpacingSamples;
    for (size_t i = 0; i < samples_.size(); i += step) {
        // Passing i as skip measures the distance to another reading; readings at the same place
        // give a gap of 0.
        index_.nearest(samples_[i].at, 1, near, i);
        if (!near.empty()) gaps.push_back(std::sqrt(near[0].d2));
    }
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
    // Floored at 0.5 m so that clustered readings don't make the error penalty start too soon.
    spacingM_ = std::max(0.5, gaps[gaps.size() / 2]);
}

FieldEstimate SignalField::fallback(PlanPoint p, size_t skip) const {
    FieldEstimate e;
    // One buffer per thread, reused across calls, so raster's parallel bands don't share it.
    thread_local std::vector<Neighbour> near;
    // With 16 readings or fewer, brute force replaces the index search.
    if (samples_.size() <= kIdwNeighbours) {
        // A few readings (the usual case here): all of them, without the index's bookkeeping.
        near.clear();
        for (uint32_t i = 0; i < samples_.size(); ++i) {
            const double dx = samples_[i].at.xM - p.xM, dy = samples_[i].at.yM - p.yM;
            if (i != skip) near.push_back({dx * dx + dy * dy, i});
        }
        std::sort(near.begin(), near.end(), [](const Neighbour& a, const Neighbour& b) { return a.d2 < b.d2; });
        // Nearest and Single keep only the closest reading.
        if (method_ != Method::Idw && near.size() > 1) near.resize(1);
    } else {
        index_.nearest(p, method_ == Method::Idw ? kIdwNeighbours : 1, near, skip);
    }
    if (near.empty()) return e;
    const double nearestM = std::sqrt(near[0].d2);
    // Beyond the reach of a lone reading, the estimate stays unknown (NaN).
    if (method_ == Method::Single && nearestM > kSinglePointReachM) return e;
    e.errorDb = fallbackError(nearestM);
    // Averages every reading whose squared distance is within 1e-6 of the nearest's. Example: two
    // readings at the query place, −60 and −64, give −62.
    if (method_ != Method::Idw || near[0].d2 < kSamePlaceM2) {
        // On a reading (or the mean of those at one place), or the nearest's.
        double sum = 0;
        size_t same = 0;
        for (; same < near.size() && near[same].d2 - near[0].d2 < kSamePlaceM2; ++same) sum += samples_[near[same].index].value;
        e.value = sum / static_cast<double>(same);
        return e;
    }
    double weights = 0, sum = 0;
    for (const Neighbour& n : near) {
        // Weights are 1/d²: readings at 1 m (−60) and 2 m (−70) weigh 1 and 0.25, giving (−60 −
        // 17.5) / 1.25 = −62.
        const double w = 1 / n.d2;
        weights += w;
        sum += w * samples_[n.index].value;
    }
    e.value = sum / weights;
    return e;
}

FieldEstimate SignalField::modelAt(const LocalKriging::Neighbourhood& near, PlanPoint p) const {
    const PathLossModel::Estimate trend = fit_.trend.estimateAt(p, *walls_);
    const KrigingEstimate residual = near.at(p);
    // Extra error grows only past the typical spacing: with spacing 3 m and the nearest reading 5
    // m away, 2 dB is added in quadrature.
    const double beyond = std::max(0.0, residual.nearestM - spacingM_) * kModelDbPerM;
    return {trend.level + residual.value, std::sqrt(residual.variance + trend.variance + beyond * beyond)};
}

FieldEstimate SignalField::at(PlanPoint p) const {
    switch (method_) {
    case Method::None: return {};
    // A fresh kriging neighbourhood is built around each queried place. The default case covers
    // Single, Nearest and Idw.
    case Method::Model: return modelAt(LocalKriging::Neighbourhood(kriging_, p), p);
    default: return fallback(p, SpatialIndex::kNone);
    }
}

FieldEstimate SignalField::leaveOneOut(size_t i) const {
    // samples_.at throws std::out_of_range for a bad i.
    const PlanPoint p = samples_.at(i).at;
    switch (method_) {
    case Method::None:
    // With one reading, leaving it out leaves nothing to estimate from.
    case Method::Single: return {};
    case Method::Model: return modelAt(LocalKriging::Neighbourhood(kriging_, p, i), p);
    default: return fallback(p, i);
    }
}

void SignalField::raster(const GridSpec& lattice, std::vector<float>& values, std::vector<float>& errors) const {
    // Cells start unknown with infinite error, which is all that None leaves.
    values.assign(lattice.cellCount(), std::numeric_limits<float>::quiet_NaN());
    errors.assign(lattice.cellCount(), std::numeric_limits<float>::infinity());
    if (method_ == Method::None) return;
    if (method_ != Method::Model) {
        inBands(lattice.rows, [&](int firstRow, int endRow) {
            for (int r = firstRow; r < endRow; ++r) {
                for (int c = 0; c < lattice.columns; ++c) {
                    const FieldEstimate e = fallback(lattice.centre(c, r), SpatialIndex::kNone);
                    // Cells are stored row-major.
                    const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(lattice.columns) + c;
                    values[cell] = static_cast<float>(e.value);
                    errors[cell] = static_cast<float>(e.errorDb);
                }
            }
        });
        return;
    }
    // The kriged residual changes slowly: it is worked out on a lattice twice
    // as coarse (each tile of it sharing one neighbourhood), the trend with
    // its walls at every node.
    const GridSpec coarse = latticeOver(lattice, 2 * lattice.cellM);
    std::vector<float> residual(coarse.cellCount()), variance(coarse.cellCount());
    // The tile side is counted in coarse cells: with 0.1 m coarse cells a 2 m tile is 20 cells. It
    // is at least 1.
    const int tile = std::max(1, static_cast<int>(kTileM / coarse.cellM));
    // Bands split whole tile rows, so each coarse cell is written by exactly one band.
    const int tileRows = (coarse.rows + tile - 1) / tile;
    inBands(tileRows, [&](int firstTileRow, int endTileRow) {
        for (int r0 = firstTileRow * tile; r0 < std::min(coarse.rows, endTileRow * tile); r0 += tile) {
            const int r1 = std::min(coarse.rows, r0 + tile);
            for (int c0 = 0; c0 < coarse.columns; c0 += tile) {
                const int c1 = std::min(coarse.columns, c0 + tile);
                const PlanPoint a = coarse.centre(c0, r0), b = coarse.centre(c1 - 1, r1 - 1);
                // One neighbourhood, centred between the tile's first and last cell centres,
                // serves every cell of the tile.
                const LocalKriging::Neighbourhood near(kriging_, PlanPoint{(a.xM + b.xM) / 2, (a.yM + b.yM) / 2});
                for (int r = r0; r < r1; ++r) {
                    for (int c = c0; c < c1; ++c) {
                        const KrigingEstimate e = near.at(coarse.centre(c, r));
                        const double beyond = std::max(0.0, e.nearestM - spacingM_) * kModelDbPerM;
                        const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(coarse.columns) + c;
                        residual[cell] = static_cast<float>(e.value);
                        // Variance (not standard error) is stored, with the spacing penalty
                        // squared, so it can be blended linearly.
                        variance[cell] = static_cast<float>(e.variance + beyond * beyond);
                    }
                }
            }
        }
    });
    inBands(lattice.rows, [&](int firstRow, int endRow) {
        for (int r = firstRow; r < endRow; ++r) {
            for (int c = 0; c < lattice.columns; ++c) {
                const PlanPoint p = lattice.centre(c, r);
                const PathLossModel::Estimate trend = fit_.trend.estimateAt(p, *walls_);
                const Between b = between(coarse, p);
                const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(lattice.columns) + c;
                // The trend is evaluated at the full resolution, while the residual comes from
                // blending the coarse cells by between's result for p.
                values[cell] = static_cast<float>(trend.level + blend(residual, static_cast<size_t>(coarse.columns), b));
                // The square root is taken after the variances are blended.
                errors[cell] =
                    std::sqrt(static_cast<float>(trend.variance) + blend(variance, static_cast<size_t>(coarse.columns), b));
            }
        }
    });
}

}  // namespace nimbrela::survey
