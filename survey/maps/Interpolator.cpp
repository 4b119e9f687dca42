/*
 * Builds the interpolated maps from point samples. The constructor sorts the samples once into a
 * bucket table. collect takes the samples near a place from that table, fill copies them into flat
 * float candidate arrays, and estimate keeps the nearest few and forms their weighted mean.
 * valueAt runs this chain for one place. grid runs it per tile of 16 × 16 cells on several
 * threads, sharing one search among the cells of a tile. leaveOneOutError runs it once per sample.
 */
#include "survey/maps/Interpolator.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>

#include "survey/maps/Bounds.h"

namespace nimbrela::survey {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr int kTileCells = 16;  // cells per side of the tiles that share one candidate search
// Sets the size of estimate's stack arrays, which hold neighbours + 1 entries; the constructor
// clamps the settings to it.
constexpr int kMaxNeighbours = 32;
constexpr int kMaxWorkers = 8;
constexpr float kSamePlaceM2 = 1e-6f;  // measurements closer than a millimetre stand at one place

}  // namespace

GridSpec gridCovering(double widthM, double heightM, double cellM) {
    GridSpec g;
    g.cellM = cellM > 0 ? cellM : 0.25;
    // A bounded raster whatever the floor: coarser cells past kMaxGridCells.
    widthM = std::isfinite(widthM) ? std::clamp(widthM, 0.0, 1e6) : 1;
    heightM = std::isfinite(heightM) ? std::clamp(heightM, 0.0, 1e6) : 1;
    // Example: 10 km × 10 km at 0.25 m would be 1.6e9 cells; the floor sqrt(1e8 / 16777216) ≈ 2.44
    // m brings it to 4096 × 4096, exactly kMaxGridCells.
    g.cellM = std::max(g.cellM, std::sqrt(widthM * heightM / static_cast<double>(kMaxGridCells)));
    // Also keeps each side within kMaxGridSide cells, for long, narrow floors whose area passes
    // the first test.
    g.cellM = std::max({g.cellM, widthM / kMaxGridSide, heightM / kMaxGridSide});
    // The small epsilon stops an exact quotient such as 10 / 0.25 = 40 from gaining a column
    // through rounding; a zero size still gets one cell.
    g.columns = std::max(1, static_cast<int>(std::ceil(widthM / g.cellM - 1e-9)));
    g.rows = std::max(1, static_cast<int>(std::ceil(heightM / g.cellM - 1e-9)));
    return g;
}

Interpolator::Interpolator(std::vector<Sample> samples, InterpolationSettings settings)
    : samples_(std::move(samples)), settings_(settings) {
    settings_.reachM = std::max(settings_.reachM, 0.01);
    settings_.neighbours = std::clamp(settings_.neighbours, 1, kMaxNeighbours);
    if (samples_.empty()) return;
    // Plain variables, not a structured binding: lambdas below capture them.
    const Bounds bounds = boundsOf(samples_, [](const Sample& s) { return s.at; });
    const double minX = bounds.minX, maxX = bounds.maxX, minY = bounds.minY, maxY = bounds.maxY;
    bucketM_ = settings_.reachM / 2;
    bucketOrigin_ = {minX, minY};
    // A survey spread over kilometres by mistake still gets a bounded table.
    bucketM_ = std::max({bucketM_, (maxX - minX) / 512, (maxY - minY) / 512});
    bucketColumns_ = static_cast<int>((maxX - minX) / bucketM_) + 1;
    bucketRows_ = static_cast<int>((maxY - minY) / bucketM_) + 1;
    const auto bucketOf = [this](const Sample& s) {
        const int c = std::min(bucketColumns_ - 1, static_cast<int>((s.at.xM - bucketOrigin_.xM) / bucketM_));
        const int r = std::min(bucketRows_ - 1, static_cast<int>((s.at.yM - bucketOrigin_.yM) / bucketM_));
        return static_cast<size_t>(r) * static_cast<size_t>(bucketColumns_) + static_cast<size_t>(c);
    };
    // This is a counting sort into compressed rows. There is one slot more than there are buckets,
    // and each sample is counted in the slot after its bucket. The prefix sum then leaves
    // bucketStart_[b] as the first position of bucket b and the last slot as the sample count.
    bucketStart_.assign(static_cast<size_t>(bucketColumns_) * static_cast<size_t>(bucketRows_) + 1, 0);
    for (const Sample& s : samples_) ++bucketStart_[bucketOf(s) + 1];
    std::partial_sum(bucketStart_.begin(), bucketStart_.end(), bucketStart_.begin());
    bucketItems_.resize(samples_.size());
    // These are write cursors, one per bucket; filling in sample order keeps each bucket's indices
    // ascending.
    std::vector<uint32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
    for (uint32_t i = 0; i < samples_.size(); ++i) bucketItems_[fill[bucketOf(samples_[i])]++] = i;
}

void Interpolator::collect(PlanPoint centre, double radius, size_t skip, std::vector<Found>& found) const {
    found.clear();
    if (samples_.empty()) return;
    // Turns an interval along one axis into the bucket span it covers, clamped to the table;
    // returns false when the interval lies wholly outside the table.
    const auto range = [&](double lo, double hi, double origin, int count, int& first, int& last) {
        first = std::max(static_cast<int>(std::floor((lo - origin) / bucketM_)), 0);
        last = std::min(static_cast<int>(std::floor((hi - origin) / bucketM_)), count - 1);
        return first <= last;
    };
    int c0, c1, r0, r1;
    if (!range(centre.xM - radius, centre.xM + radius, bucketOrigin_.xM, bucketColumns_, c0, c1) ||
        !range(centre.yM - radius, centre.yM + radius, bucketOrigin_.yM, bucketRows_, r0, r1)) {
        return;
    }
    const double radius2 = radius * radius;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const size_t b = static_cast<size_t>(r) * static_cast<size_t>(bucketColumns_) + static_cast<size_t>(c);
            for (uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k) {
                const uint32_t i = bucketItems_[k];
                // Only this one index is left out; another sample at the same place still counts.
                if (i == skip) continue;
                const double dx = samples_[i].at.xM - centre.xM, dy = samples_[i].at.yM - centre.yM;
                const double d2 = dx * dx + dy * dy;
                if (d2 <= radius2) found.push_back({d2, i});
            }
        }
    }
}

void Interpolator::fill(const std::vector<Found>& found, double maxD2, Candidates& out) const {
    out.clear();
    for (const Found& f : found) {
        // Drops the samples beyond sqrt(maxD2); found keeps its order, so a sorted found gives
        // sorted candidates.
        if (f.d2 > maxD2) continue;
        const Sample& s = samples_[f.index];
        out.x.push_back(static_cast<float>(s.at.xM));
        out.y.push_back(static_cast<float>(s.at.yM));
        out.value.push_back(static_cast<float>(s.value));
    }
    // d2 is sized but not filled: estimate writes the distances to its own place into it, which is
    // why estimate takes the candidates non-const.
    out.d2.resize(out.x.size());
}

Interpolator::Estimate Interpolator::estimate(float px, float py, Candidates& c) const {
    const size_t count = c.x.size();
    const float* xs = c.x.data();
    const float* ys = c.y.data();
    float* distances = c.d2.data();
    // All distances first (a loop the compiler turns into vector code) ...
    for (size_t j = 0; j < count; ++j) {
        const float dx = xs[j] - px, dy = ys[j] - py;
        distances[j] = dx * dx + dy * dy;
    }
    // ... then the nearest `neighbours + 1` within reach, nearest first.
    const int keep = settings_.neighbours + 1;
    float d2s[kMaxNeighbours + 1];
    float values[kMaxNeighbours + 1];
    int n = 0;
    const float reach = static_cast<float>(settings_.reachM);
    const float reach2 = reach * reach;
    // This is the bound for admission: the reach until keep entries are held, then the distance of
    // the worst one held.
    float worst = reach2;
    for (size_t j = 0; j < count; ++j) {
        const float d2 = distances[j];
        if (d2 > worst) continue;
        // Insertion into the sorted arrays. While they are not full, a new slot opens at the end.
        // Once full, the new distance, being no more than the worst, overwrites the last entry and
        // sinks into place.
        int at = n < keep ? n++ : n - 1;
        while (at > 0 && d2s[at - 1] > d2) {
            d2s[at] = d2s[at - 1];
            values[at] = values[at - 1];
            --at;
        }
        d2s[at] = d2;
        values[at] = c.value[j];
        if (n == keep) worst = d2s[keep - 1];
    }
    Estimate e;
    if (n == 0) return e;
    e.nearestM = std::sqrt(d2s[0]);
    if (d2s[0] < kSamePlaceM2) {
        // Standing on a measurement: its value (the mean of repeated ones).
        float sum = 0;
        int same = 0;
        for (; same < n && d2s[same] < kSamePlaceM2; ++same) sum += values[same];
        e.value = sum / static_cast<float>(same);
        return e;
    }
    // The next nearest one sets the radius and takes no part itself.
    const int used = n == keep ? n - 1 : n;
    const float r2 = n == keep ? d2s[n - 1] : reach2;
    float weights = 0, sum = 0;
    for (int i = 0; i < used; ++i) {
        // Nearest first: from the first at the radius on, every weight is 0.
        // (The early end also keeps this loop scalar: packed loads of what the
        // selection has just stored one by one would stall.)
        if (d2s[i] >= r2) break;
        // With r² = 16, a sample 2 m away (d² = 4) weighs 144 / 4 = 36 and one 1 m away weighs
        // 225; the weight grows towards d = 0 and falls to 0 at r.
        const float w = (r2 - d2s[i]) * (r2 - d2s[i]) / d2s[i];
        weights += w;
        sum += w * values[i];
    }
    if (weights > 0) {
        e.value = sum / weights;
    } else {
        // All at the same distance as the next one: their plain mean.
        for (int i = 0; i < used; ++i) sum += values[i];
        e.value = sum / static_cast<float>(used);
    }
    return e;
}

std::optional<double> Interpolator::valueAt(PlanPoint p) const {
    std::vector<Found> found;
    Candidates c;
    collect(p, settings_.reachM, kNone, found);
    fill(found, settings_.reachM * settings_.reachM, c);
    const Estimate e = estimate(static_cast<float>(p.xM), static_cast<float>(p.yM), c);
    if (e.value != e.value) return std::nullopt;
    return e.value;
}

MapGrid Interpolator::grid(const GridSpec& spec) const {
    MapGrid g;
    g.spec = spec;
    g.values.assign(spec.cellCount(), std::numeric_limits<float>::quiet_NaN());
    g.nearestM.assign(spec.cellCount(), std::numeric_limits<float>::infinity());
    if (samples_.empty()) return g;
    // Bands of tile rows on the processor's cores; each writes its own cells.
    const int tileRows = (spec.rows + kTileCells - 1) / kTileCells;
    // hardware_concurrency may report 0, hence the floor of 1. There are never more workers than
    // tile rows, so no band is empty; for example, 100 rows make 7 tile rows, and on 8 cores 7
    // workers take one tile row each.
    const int workers =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(kMaxWorkers, tileRows));
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w) {
        // Band bounds are tileRows·w/workers rounded down, so consecutive bands meet exactly and
        // together cover every tile row; all threads share g, and each writes only its own cells.
        threads.emplace_back([&, w] { fillTileRows(g, tileRows * w / workers, tileRows * (w + 1) / workers); });
    }
    // The calling thread fills band 0 itself, then waits for the others before g is returned.
    fillTileRows(g, 0, tileRows / workers);
    for (std::thread& t : threads) t.join();
    return g;
}

void Interpolator::fillTileRows(MapGrid& g, int firstTileRow, int endTileRow) const {
    const GridSpec& spec = g.spec;
    const size_t keep = static_cast<size_t>(settings_.neighbours) + 1;
    std::vector<Found> found;
    Candidates c;
    for (int tileRow = firstTileRow * kTileCells; tileRow < std::min(spec.rows, endTileRow * kTileCells);
         tileRow += kTileCells) {
        const int rowEnd = std::min(spec.rows, tileRow + kTileCells);
        for (int tileColumn = 0; tileColumn < spec.columns; tileColumn += kTileCells) {
            const int columnEnd = std::min(spec.columns, tileColumn + kTileCells);
            const PlanPoint first = spec.centre(tileColumn, tileRow), last = spec.centre(columnEnd - 1, rowEnd - 1);
            const PlanPoint centre{(first.xM + last.xM) / 2, (first.yM + last.yM) / 2};
            // Half the diagonal between the tile's corner cell centres: every cell centre of the
            // tile lies within this distance of the tile centre.
            const double half = std::hypot(last.xM - first.xM, last.yM - first.yM) / 2;
            // Reach plus half covers every sample within reach of any cell of the tile; a tile
            // with none keeps NaN and infinity in its cells.
            collect(centre, settings_.reachM + half, kNone, found);
            if (found.empty()) continue;
            // Every cell of the tile is within `half` of its centre, so its
            // nearest `keep` lie within the centre's keep-th nearest + 2 × half.
            double limit = settings_.reachM + half;
            if (found.size() > keep) {
                std::nth_element(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(keep - 1), found.end(),
                                 [](const Found& a, const Found& b) { return a.d2 < b.d2; });
                // Example: keep 7, the seventh nearest sample 3 m from the tile centre, and 0.25 m
                // cells, so half is 2.65 m. Samples farther than 3 + 5.3 = 8.3 m are dropped
                // before the per-cell work.
                limit = std::min(limit, std::sqrt(found[keep - 1].d2) + 2 * half);
            }
            // Nearest to the tile's centre first: then most cells meet their
            // own nearest early and pass over the rest with one comparison.
            std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.d2 < b.d2; });
            // All the cells of the tile share these candidates; estimate writes only their d2
            // scratch.
            fill(found, limit * limit, c);
            for (int row = tileRow; row < rowEnd; ++row) {
                for (int column = tileColumn; column < columnEnd; ++column) {
                    const PlanPoint p = spec.centre(column, row);
                    const Estimate e = estimate(static_cast<float>(p.xM), static_cast<float>(p.yM), c);
                    const size_t cell =
                        static_cast<size_t>(row) * static_cast<size_t>(spec.columns) + static_cast<size_t>(column);
                    g.values[cell] = e.value;
                    g.nearestM[cell] = e.nearestM;
                }
            }
        }
    }
}

std::optional<double> Interpolator::leaveOneOutError() const {
    std::vector<Found> found;
    Candidates c;
    double squares = 0;
    size_t counted = 0;
    for (size_t i = 0; i < samples_.size(); ++i) {
        const Sample& s = samples_[i];
        collect(s.at, settings_.reachM, i, found);
        fill(found, settings_.reachM * settings_.reachM, c);
        const Estimate e = estimate(static_cast<float>(s.at.xM), static_cast<float>(s.at.yM), c);
        if (e.value != e.value) continue;
        const double error = e.value - s.value;
        squares += error * error;
        ++counted;
    }
    if (counted == 0) return std::nullopt;
    return std::sqrt(squares / static_cast<double>(counted));
}

}  // namespace nimbrela::survey
