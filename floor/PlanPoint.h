#pragma once

namespace nimbrela {

// A place on a floor plan, in metres from the plan's top-left corner, y
// pointing down as on the plan.
struct PlanPoint {
    double xM = 0;
    double yM = 0;
    bool operator==(const PlanPoint&) const = default;
};

}  // namespace nimbrela
