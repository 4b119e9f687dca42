#pragma once

// The rectangle that holds a set of places.

#include <algorithm>

#include "floor/PlanPoint.h"

namespace nimbrela::survey {

struct Bounds {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// Of `at(item)` over the items (not empty).
template <typename Items, typename At>
Bounds boundsOf(const Items& items, At at) {
    const PlanPoint first = at(*std::begin(items));
    Bounds b{first.xM, first.xM, first.yM, first.yM};
    for (const auto& item : items) {
        const PlanPoint p = at(item);
        b.minX = std::min(b.minX, p.xM);
        b.maxX = std::max(b.maxX, p.xM);
        b.minY = std::min(b.minY, p.yM);
        b.maxY = std::max(b.maxY, p.yM);
    }
    return b;
}

}  // namespace nimbrela::survey
