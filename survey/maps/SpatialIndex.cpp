/*
 * Buckets points into a uniform grid over their bounding box, stored compactly. start_ holds each
 * bucket's offset into items_, which lists point indices bucket by bucket. nearest searches square
 * rings of buckets outward from the query's bucket, keeping the k best in a max-heap. It stops
 * once a ring can no longer beat the k-th best.
 */
#include "survey/maps/SpatialIndex.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "survey/maps/Bounds.h"

namespace nimbrela::survey {

namespace {

constexpr double kPointsPerBucket = 2;
constexpr int kMaxBucketsPerSide = 1024;

}  // namespace

SpatialIndex::SpatialIndex(const std::vector<PlanPoint>& points) : points_(points) {
    if (points_.empty()) return;
    // Plain variables, not a structured binding: lambdas below capture them.
    const Bounds bounds = boundsOf(points_, [](const PlanPoint& p) { return p; });
    const double minX = bounds.minX, maxX = bounds.maxX, minY = bounds.minY, maxY = bounds.maxY;
    // A zero extent (collinear points or a single point) is floored at 1 mm to keep the area
    // positive.
    const double width = std::max(maxX - minX, 1e-3), height = std::max(maxY - minY, 1e-3);
    // Buckets of about kPointsPerBucket points, a bounded table for points spread far by mistake.
    bucketM_ = std::sqrt(width * height * kPointsPerBucket / static_cast<double>(points_.size()));
    // These floors keep each side at 1024 buckets or fewer.
    bucketM_ = std::max({bucketM_, width / kMaxBucketsPerSide, height / kMaxBucketsPerSide, 1e-3});
    origin_ = {minX, minY};
    columns_ = std::min(kMaxBucketsPerSide, static_cast<int>(width / bucketM_) + 1);
    rows_ = std::min(kMaxBucketsPerSide, static_cast<int>(height / bucketM_) + 1);
    const auto bucketOf = [&](const PlanPoint& p) {
        // The clamp puts a point on the maximum edge, which can map one past the last bucket, into
        // the last bucket.
        const int c = std::clamp(static_cast<int>((p.xM - minX) / bucketM_), 0, columns_ - 1);
        const int r = std::clamp(static_cast<int>((p.yM - minY) / bucketM_), 0, rows_ - 1);
        return static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
    };
    // Counting sort: counts are shifted by one, so the prefix sum leaves each bucket's start and
    // start_.back() holds the total.
    start_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_) + 1, 0);
    for (const PlanPoint& p : points_) ++start_[bucketOf(p) + 1];
    std::partial_sum(start_.begin(), start_.end(), start_.begin());
    items_.resize(points_.size());
    // Each bucket's write cursor starts at that bucket's start.
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (uint32_t i = 0; i < points_.size(); ++i) items_[fill[bucketOf(points_[i])]++] = i;
}

void SpatialIndex::nearest(PlanPoint p, size_t k, std::vector<Neighbour>& out, size_t skip) const {
    out.clear();
    if (k == 0 || points_.empty()) return;
    const auto closer = [](const Neighbour& a, const Neighbour& b) { return a.d2 < b.d2; };
    // The bucket of p, outside the table when p is.
    const double fx = std::floor((p.xM - origin_.xM) / bucketM_), fy = std::floor((p.yM - origin_.yM) / bucketM_);
    const int cx = static_cast<int>(std::clamp(fx, -1e6, 1e6)), cy = static_cast<int>(std::clamp(fy, -1e6, 1e6));
    // This is the distance in buckets to the farthest table edge, so the rings up to it cover the
    // whole table.
    const int lastRing = std::max({cx, columns_ - 1 - cx, cy, rows_ - 1 - cy, 0});
    const auto visit = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return;
        const size_t b = static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
        for (uint32_t j = start_[b]; j < start_[b + 1]; ++j) {
            const uint32_t i = items_[j];
            if (i == skip) continue;
            const double dx = points_[i].xM - p.xM, dy = points_[i].yM - p.yM;
            const Neighbour n{dx * dx + dy * dy, i};
            // A max-heap on d2: front() is the worst of the k kept so far.
            if (out.size() < k) {
                out.push_back(n);
                std::push_heap(out.begin(), out.end(), closer);
            } else if (n.d2 < out.front().d2) {
                std::pop_heap(out.begin(), out.end(), closer);
                out.back() = n;
                std::push_heap(out.begin(), out.end(), closer);
            }
        }
    };
    // A point in ring R + 1 lies at least R buckets away from p, wherever p
    // stands in its own bucket.
    const int skipRings = std::max({0, -cx - 1, cx - columns_, -cy - 1, cy - rows_});
    // Rings below skipRings lie wholly outside the table.
    for (int ring = skipRings; ring <= lastRing; ++ring) {
        if (out.size() == k) {
            // Example: with 2 m buckets, ring 3 is at least 4 m away; if the k-th best is 3 m (d2
            // = 9 < 16), the search stops.
            const double reach = (ring - 1) * bucketM_;
            if (ring > 0 && reach > 0 && reach * reach > out.front().d2) break;
        }
        if (ring == 0) {
            visit(cx, cy);
            continue;
        }
        // The ring's top and bottom rows are clipped to the table; the side columns below leave
        // out the corners already visited.
        const int c0 = std::max(cx - ring, 0), c1 = std::min(cx + ring, columns_ - 1);
        for (int c = c0; c <= c1; ++c) {
            visit(c, cy - ring);
            visit(c, cy + ring);
        }
        const int r0 = std::max(cy - ring + 1, 0), r1 = std::min(cy + ring - 1, rows_ - 1);
        for (int r = r0; r <= r1; ++r) {
            visit(cx - ring, r);
            visit(cx + ring, r);
        }
    }
    // Leaves `out` sorted nearest first.
    std::sort_heap(out.begin(), out.end(), closer);
}

}  // namespace nimbrela::survey
