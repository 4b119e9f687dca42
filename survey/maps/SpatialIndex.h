#pragma once

// Points sorted into square buckets, for the nearest ones to a place: a
// search looks at the buckets around the place ring by ring and stops as soon
// as no farther ring can hold a nearer point, so its cost follows the number
// wanted, not the number of points.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "floor/PlanPoint.h"

namespace nimbrela::survey {

struct Neighbour {
    double d2 = 0;  // squared distance in m²
    uint32_t index = 0;
};

class SpatialIndex {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    SpatialIndex() = default;
    explicit SpatialIndex(const std::vector<PlanPoint>& points);

    size_t size() const { return points_.size(); }
    const PlanPoint& point(size_t i) const { return points_[i]; }

    // The `k` points nearest to `p` but `skip`, nearest first (fewer when
    // there are fewer).
    void nearest(PlanPoint p, size_t k, std::vector<Neighbour>& out, size_t skip = kNone) const;

private:
    std::vector<PlanPoint> points_;
    PlanPoint origin_;
    double bucketM_ = 1;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint32_t> start_;  // bucket b holds items_[start_[b] .. start_[b + 1])
    std::vector<uint32_t> items_;
};

}  // namespace nimbrela::survey
