#pragma once

// A coarser raster that a finer one is drawn from: the estimates are worked
// out at its nodes and blended in between, since they change little over a
// fraction of a metre and the cells are many.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "survey/maps/MapGrid.h"

namespace nimbrela::survey {

// The lattice of spacing `m` (at least the grid's cell) over `spec`, with a node beyond each edge.
inline GridSpec latticeOver(const GridSpec& spec, double m) {
    GridSpec l;
    l.cellM = std::max(spec.cellM, m);
    l.origin = {spec.origin.xM - l.cellM, spec.origin.yM - l.cellM};
    l.columns = static_cast<int>(std::ceil(spec.columns * spec.cellM / l.cellM)) + 3;
    l.rows = static_cast<int>(std::ceil(spec.rows * spec.cellM / l.cellM)) + 3;
    return l;
}

// Where a place falls among the lattice's nodes: the upper-left one and the shares of the next.
struct Between {
    size_t node = 0;
    float fx = 0, fy = 0;
};

inline Between between(const GridSpec& l, PlanPoint p) {
    const double u = std::clamp((p.xM - l.origin.xM) / l.cellM - 0.5, 0.0, l.columns - 1.001);
    const double v = std::clamp((p.yM - l.origin.yM) / l.cellM - 0.5, 0.0, l.rows - 1.001);
    const int c = static_cast<int>(u), r = static_cast<int>(v);
    return {static_cast<size_t>(r) * static_cast<size_t>(l.columns) + static_cast<size_t>(c),
            static_cast<float>(u - c), static_cast<float>(v - r)};
}

// Bilinear between the four nodes; where one of them has no value, the nearest node's.
inline float blend(const std::vector<float>& f, size_t columns, const Between& b) {
    const float a = f[b.node], c = f[b.node + 1], d = f[b.node + columns], e = f[b.node + columns + 1];
    if (a != a || c != c || d != d || e != e) {
        return f[b.node + (b.fx >= 0.5f ? 1 : 0) + (b.fy >= 0.5f ? columns : 0)];
    }
    const float top = a + (c - a) * b.fx, bottom = d + (e - d) * b.fx;
    return top + (bottom - top) * b.fy;
}

}  // namespace nimbrela::survey
