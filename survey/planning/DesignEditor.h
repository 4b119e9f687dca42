#pragma once

// Editing a floor's design on the plan, with undo: walls drawn end to end
// (a new wall starts where the last one ended when it is clicked near it,
// and runs straight across or down when asked), planned APs placed,
// dragged, copied and deleted, and the demo office's walls taken as an
// example. Every edit keeps the design as it was before, so undo is exact.

#include <optional>
#include <vector>

#include "survey/planning/FloorDesign.h"

namespace nimbrela::survey {

class DesignEditor {
public:
    // A place this close to a wall's end is taken as that end.
    static constexpr double kSnapM = 0.4;

    explicit DesignEditor(FloorDesign design = {}) : design_(std::move(design)) {}

    const FloorDesign& design() const { return design_; }
    void reset(FloorDesign design);

    // The place a click at `at` means for a wall's end: the nearest end of a
    // wall within kSnapM, else `at`; with `straight`, moved onto the line
    // across or down from `from`, whichever is nearer.
    PlanPoint wallPoint(PlanPoint at, std::optional<PlanPoint> from, bool straight) const;

    // A wall from `a` to `b` (not shorter than kSnapM) in `material`.
    bool addWall(PlanPoint a, PlanPoint b, uint32_t material);
    bool setWallMaterial(size_t wall, uint32_t material);
    bool deleteWall(size_t wall);
    // The wall whose segment passes within `radiusM` of `at`, the nearest.
    std::optional<size_t> wallNear(PlanPoint at, double radiusM) const;

    // A planned AP of the default radios at `at`, named "AP n"; its index.
    size_t addAp(PlanPoint at);
    bool moveAp(size_t ap, PlanPoint to);
    // A copy next to the AP; its index.
    std::optional<size_t> copyAp(size_t ap);
    bool deleteAp(size_t ap);
    std::optional<size_t> apNear(PlanPoint at, double radiusM) const;

    // The demo office's walls in place of the design's.
    void useDemoWalls();

    bool canUndo() const { return !undo_.empty(); }
    void undo();

private:
    void remember();

    FloorDesign design_;
    std::vector<FloorDesign> undo_;
};

}  // namespace nimbrela::survey
