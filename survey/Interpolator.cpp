/*
 * Interpolates survey samples over a plan by inverse-distance weighting of the nearest samples
 * within a reach. The constructor sorts the samples into a grid of buckets. gather() collects the
 * samples within a radius of a point from the buckets that square overlaps. estimate() keeps the
 * nearest few of those and weights them. valueAt(), grid() and leaveOneOutError() all call
 * gather() and then estimate(); grid() shares one gather per tile of 16 by 16 cells.
 */
#include "survey/Interpolator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace nimbrela::survey {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr int kTileCells = 16;          // cells per side of the tiles that share one candidate search
constexpr int kMaxNeighbours = 32;
constexpr float kSamePlaceM2 = 1e-6f;   // measurements closer than a millimetre stand at one place

}  // namespace

// Rounds the cell counts up so the cells cover the whole plan, with a small tolerance so that an
// exact fit gets no extra cell. For example, 10 m with 0.25 m cells gives 40 columns, not 41, and
// a size of zero still gets one cell. A cell size of zero or less falls back to 0.25 m.
GridSpec gridCovering(double widthM, double heightM, double cellM) {
    GridSpec g;
    g.cellM = cellM > 0 ? cellM : 0.25;
    g.columns = std::max(1, static_cast<int>(std::ceil(widthM / g.cellM - 1e-9)));
    g.rows = std::max(1, static_cast<int>(std::ceil(heightM / g.cellM - 1e-9)));
    return g;
}

Interpolator::Interpolator(std::vector<Sample> samples, InterpolationSettings settings)
    : samples_(std::move(samples)), settings_(settings) {
    // Keeps the reach above zero and the neighbour count within 1 to 32, so the fixed arrays of 33
    // in estimate() always suffice.
    settings_.reachM = std::max(settings_.reachM, 0.01);
    settings_.neighbours = std::clamp(settings_.neighbours, 1, kMaxNeighbours);
    if (samples_.empty()) return;
    double minX = samples_[0].at.xM, maxX = minX, minY = samples_[0].at.yM, maxY = minY;
    for (const Sample& s : samples_) {
        minX = std::min(minX, s.at.xM);
        maxX = std::max(maxX, s.at.xM);
        minY = std::min(minY, s.at.yM);
        maxY = std::max(maxY, s.at.yM);
    }
    // With buckets half the reach wide, a search of radius reach spans at most five buckets each
    // way.
    bucketM_ = settings_.reachM / 2;
    bucketOrigin_ = {minX, minY};
    // A survey spread over kilometres by mistake still gets a bounded table.
    bucketM_ = std::max({bucketM_, (maxX - minX) / 512, (maxY - minY) / 512});
    bucketColumns_ = static_cast<int>((maxX - minX) / bucketM_) + 1;
    bucketRows_ = static_cast<int>((maxY - minY) / bucketM_) + 1;
    const auto bucketOf = [&](const Sample& s) {
        const int c = std::min(bucketColumns_ - 1, static_cast<int>((s.at.xM - minX) / bucketM_));
        const int r = std::min(bucketRows_ - 1, static_cast<int>((s.at.yM - minY) / bucketM_));
        return static_cast<size_t>(r) * static_cast<size_t>(bucketColumns_) + static_cast<size_t>(c);
    };
    // This is a counting sort. Each bucket's count goes in the slot after it, and the prefix sum
    // turns the counts into start offsets. Bucket b then holds bucketItems_ from bucketStart_[b]
    // up to bucketStart_[b + 1], and the extra last entry ends the final bucket.
    bucketStart_.assign(static_cast<size_t>(bucketColumns_) * static_cast<size_t>(bucketRows_) + 1, 0);
    for (const Sample& s : samples_) ++bucketStart_[bucketOf(s) + 1];
    std::partial_sum(bucketStart_.begin(), bucketStart_.end(), bucketStart_.begin());
    bucketItems_.resize(samples_.size());
    // fill holds each bucket's next free slot, so samples keep their input order within a bucket.
    std::vector<uint32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
    for (uint32_t i = 0; i < samples_.size(); ++i) bucketItems_[fill[bucketOf(samples_[i])]++] = i;
}

// Clears out and walks only the buckets the square around centre overlaps, keeping samples within
// radius except index skip (kNone skips none). When sorted is set, the samples come out nearest
// first, with ties broken by index; grid() relies on this to find the keep-th nearest.
void Interpolator::gather(PlanPoint centre, double radius, Candidates& out, size_t skip, bool sorted) const {
    out.clear();
    if (samples_.empty()) return;
    const auto range = [&](double lo, double hi, double origin, int count, int& first, int& last) {
        first = static_cast<int>(std::floor((lo - origin) / bucketM_));
        last = static_cast<int>(std::floor((hi - origin) / bucketM_));
        // A square wholly outside the samples' box ends with first above last after clamping, so
        // nothing is gathered.
        first = std::max(first, 0);
        last = std::min(last, count - 1);
        return first <= last;
    };
    int c0, c1, r0, r1;
    if (!range(centre.xM - radius, centre.xM + radius, bucketOrigin_.xM, bucketColumns_, c0, c1) ||
        !range(centre.yM - radius, centre.yM + radius, bucketOrigin_.yM, bucketRows_, r0, r1)) {
        return;
    }
    std::vector<std::pair<double, uint32_t>> found;
    const double radius2 = radius * radius;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const size_t b = static_cast<size_t>(r) * static_cast<size_t>(bucketColumns_) + static_cast<size_t>(c);
            for (uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k) {
                const uint32_t i = bucketItems_[k];
                if (i == skip) continue;
                const double dx = samples_[i].at.xM - centre.xM, dy = samples_[i].at.yM - centre.yM;
                const double d2 = dx * dx + dy * dy;
                if (d2 <= radius2) found.emplace_back(d2, i);
            }
        }
    }
    if (sorted) std::sort(found.begin(), found.end());
    for (const auto& [d2, i] : found) {
        out.x.push_back(static_cast<float>(samples_[i].at.xM));
        out.y.push_back(static_cast<float>(samples_[i].at.yM));
        out.value.push_back(static_cast<float>(samples_[i].value));
    }
}

// Keeps up to neighbours + 1 of the nearest candidates within reach, by insertion into a sorted
// array. Once the array is full, a candidate no nearer than the last one kept is skipped. With no
// candidate, e is returned as constructed.
Interpolator::Estimate Interpolator::estimate(float px, float py, const Candidates& c) const {
    // The nearest `neighbours + 1` within reach, nearest first.
    const int keep = settings_.neighbours + 1;
    float d2s[kMaxNeighbours + 1];
    float values[kMaxNeighbours + 1];
    int n = 0;
    const float reach = static_cast<float>(settings_.reachM);
    const float reach2 = reach * reach;
    const size_t count = c.x.size();
    for (size_t j = 0; j < count; ++j) {
        const float dx = c.x[j] - px, dy = c.y[j] - py;
        const float d2 = dx * dx + dy * dy;
        if (d2 > reach2 || (n == keep && d2 >= d2s[n - 1])) continue;
        // While the array is not full, the new candidate takes the next slot; once full, it
        // overwrites the farthest. Either way it then moves down to its place.
        int at = n < keep ? n++ : n - 1;
        while (at > 0 && d2s[at - 1] > d2) {
            d2s[at] = d2s[at - 1];
            values[at] = values[at - 1];
            --at;
        }
        d2s[at] = d2;
        values[at] = c.value[j];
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
    // Without a full set, the reach sets the radius and every kept candidate takes part.
    const float r = n == keep ? std::sqrt(d2s[n - 1]) : reach;
    float weights = 0, sum = 0;
    for (int i = 0; i < used; ++i) {
        const float d = std::sqrt(d2s[i]);
        // The weight is (r - d) / (r d), squared below. For example, with r = 4 m, d = 1 m weighs
        // 0.75 and d = 2 m weighs 0.25; squared, that is 0.5625 against 0.0625, so the nearer
        // sample counts nine times as much. A sample at distance r weighs nothing.
        const float w = (r - d) / (r * d);
        weights += w * w;
        sum += w * w * values[i];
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
    Candidates c;
    // Unsorted gathering is enough here, because estimate() orders what it keeps.
    gather(p, settings_.reachM, c, kNone, false);
    const Estimate e = estimate(static_cast<float>(p.xM), static_cast<float>(p.yM), c);
    // A value that differs from itself is NaN and means there is no estimate.
    if (e.value != e.value) return std::nullopt;
    return e.value;
}

// Every cell starts as NaN with an infinite nearest distance, and cells of tiles with no
// candidates keep that.
MapGrid Interpolator::grid(const GridSpec& spec) const {
    MapGrid g;
    g.spec = spec;
    g.values.assign(spec.cellCount(), std::numeric_limits<float>::quiet_NaN());
    g.nearestM.assign(spec.cellCount(), std::numeric_limits<float>::infinity());
    if (samples_.empty()) return g;
    const size_t keep = static_cast<size_t>(settings_.neighbours) + 1;
    Candidates c;
    for (int tileRow = 0; tileRow < spec.rows; tileRow += kTileCells) {
        const int rowEnd = std::min(spec.rows, tileRow + kTileCells);
        for (int tileColumn = 0; tileColumn < spec.columns; tileColumn += kTileCells) {
            const int columnEnd = std::min(spec.columns, tileColumn + kTileCells);
            const PlanPoint first = spec.centre(tileColumn, tileRow), last = spec.centre(columnEnd - 1, rowEnd - 1);
            const PlanPoint centre{(first.xM + last.xM) / 2, (first.yM + last.yM) / 2};
            // half is half the diagonal between the tile's outer cell centres.
            const double half = std::hypot(last.xM - first.xM, last.yM - first.yM) / 2;
            // Every cell of the tile is within `half` of its centre, so its
            // nearest `keep` lie within (the centre's keep-th nearest + 2 × half).
            gather(centre, settings_.reachM + half, c, kNone, true);
            if (c.x.empty()) continue;
            // Past the keep-th candidate, only those within the limit can be among any cell's
            // nearest, so the list is cut there. For example, a keep-th nearest 3 m from the tile
            // centre with half 1 m keeps candidates out to 5 m.
            if (c.x.size() > keep) {
                const float dx = c.x[keep - 1] - static_cast<float>(centre.xM), dy = c.y[keep - 1] - static_cast<float>(centre.yM);
                const float limit = std::sqrt(dx * dx + dy * dy) + static_cast<float>(2 * half);
                size_t used = keep;
                while (used < c.x.size()) {
                    const float ex = c.x[used] - static_cast<float>(centre.xM), ey = c.y[used] - static_cast<float>(centre.yM);
                    if (ex * ex + ey * ey > limit * limit) break;
                    ++used;
                }
                c.x.resize(used);
                c.y.resize(used);
                c.value.resize(used);
            }
            for (int row = tileRow; row < rowEnd; ++row) {
                for (int column = tileColumn; column < columnEnd; ++column) {
                    const PlanPoint p = spec.centre(column, row);
                    const Estimate e = estimate(static_cast<float>(p.xM), static_cast<float>(p.yM), c);
                    const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(spec.columns) + static_cast<size_t>(column);
                    g.values[cell] = e.value;
                    g.nearestM[cell] = e.nearestM;
                }
            }
        }
    }
    return g;
}

// Gives the root mean square error of predicting each sample from the others, with skip leaving
// the sample itself out. Samples without an estimate are not counted, and if none has one there is
// no value.
std::optional<double> Interpolator::leaveOneOutError() const {
    Candidates c;
    double squares = 0;
    size_t counted = 0;
    for (size_t i = 0; i < samples_.size(); ++i) {
        const Sample& s = samples_[i];
        gather(s.at, settings_.reachM, c, i, false);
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
