/*
 * Carries out DesignEditor's edits and lookups on the one design it holds. Each editing method
 * checks its arguments first and only then calls remember, so a refused edit changes neither the
 * design nor the undo stack. remember stores a whole copy of the design, and undo puts back the
 * most recent copy.
 */
#include "survey/planning/DesignEditor.h"

#include <algorithm>
#include <cmath>

#include "base/UiText.h"
#include "survey/planning/DemoDesign.h"
#include "survey/planning/DesignSuggestion.h"
#include "survey/planning/WallCrossings.h"

namespace nimbrela::survey {

namespace {

// Past this many saved states, the oldest is dropped from the front.
constexpr size_t kMaxUndo = 200;
constexpr double kCopyOffsetM = 1.0;

double distance(PlanPoint a, PlanPoint b) { return std::hypot(a.xM - b.xM, a.yM - b.yM); }

// The index of the item nearest by `distanceOf`, within `radiusM`.
template <typename Items, typename DistanceOf>
std::optional<size_t> nearest(const Items& items, double radiusM, const DistanceOf& distanceOf) {
    std::optional<size_t> best;
    // Items farther than radiusM are never chosen; `<=` lets one at exactly the radius count, and
    // on equal distances the later item wins.
    double bestD = radiusM;
    for (size_t i = 0; i < items.size(); ++i) {
        const double d = distanceOf(items[i]);
        if (d <= bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

}  // namespace

void DesignEditor::reset(FloorDesign design) {
    design_ = std::move(design);
    // A new design starts with no undo history.
    undo_.clear();
}

void DesignEditor::remember() {
    undo_.push_back(design_);
    if (undo_.size() > kMaxUndo) undo_.erase(undo_.begin());
}

void DesignEditor::undo() {
    if (undo_.empty()) return;
    // Restores the copy saved before the last edit and removes it from the stack.
    design_ = std::move(undo_.back());
    undo_.pop_back();
}

PlanPoint DesignEditor::wallPoint(PlanPoint at, std::optional<PlanPoint> from, bool straight) const {
    if (straight && from) {
        // The larger of the two offsets decides the line: from (0, 0) a click at (3, 1) gives (3,
        // 0); no snapping to wall ends happens in this case.
        return std::abs(at.xM - from->xM) >= std::abs(at.yM - from->yM) ? PlanPoint{at.xM, from->yM}
                                                                          : PlanPoint{from->xM, at.yM};
    }
    std::optional<PlanPoint> best;
    for (const PlanWall& w : design_.walls) {
        for (const PlanPoint end : {w.a, w.b}) {
            // Among wall ends within kSnapM of the click the nearest is taken; on a tie the first
            // found stays.
            if (distance(end, at) <= kSnapM && (!best || distance(end, at) < distance(*best, at))) best = end;
        }
    }
    return best.value_or(at);
}

bool DesignEditor::addWall(PlanPoint a, PlanPoint b, uint32_t material) {
    // Walls shorter than kSnapM and material indexes outside the design's list are refused.
    if (distance(a, b) < kSnapM || material >= design_.materials.size()) return false;
    remember();
    design_.walls.push_back({a, b, material});
    return true;
}

bool DesignEditor::setWallMaterial(size_t wall, uint32_t material) {
    if (wall >= design_.walls.size() || material >= design_.materials.size()) return false;
    remember();
    design_.walls[wall].material = material;
    return true;
}

bool DesignEditor::deleteWall(size_t wall) {
    if (wall >= design_.walls.size()) return false;
    remember();
    // Deleting shifts every later wall's index down by one, as deleteAp does for APs.
    design_.walls.erase(design_.walls.begin() + static_cast<std::ptrdiff_t>(wall));
    return true;
}

std::optional<size_t> DesignEditor::wallNear(PlanPoint at, double radiusM) const {
    return nearest(design_.walls, radiusM, [&](const PlanWall& w) { return distanceToSegment(at, w.a, w.b); });
}

size_t DesignEditor::addAp(PlanPoint at) {
    remember();
    PlannedAp ap = defaultSuggestedAp();
    // Numbered from the current AP count plus one, so after a deletion a name can repeat.
    ap.name = withArgs(uiText("planning", "AP %1"), {std::to_string(design_.aps.size() + 1)});
    ap.at = at;
    design_.aps.push_back(std::move(ap));
    return design_.aps.size() - 1;
}

bool DesignEditor::moveAp(size_t ap, PlanPoint to) {
    if (ap >= design_.aps.size()) return false;
    remember();
    design_.aps[ap].at = to;
    return true;
}

std::optional<size_t> DesignEditor::copyAp(size_t ap) {
    if (ap >= design_.aps.size()) return std::nullopt;
    remember();
    PlannedAp copy = design_.aps[ap];
    copy.name = withArgs(uiText("planning", "%1 のコピー"), {copy.name});
    copy.at.xM += kCopyOffsetM;
    // The copy sits one metre to the right and is not marked installed, so it is never matched to
    // a surveyed device.
    copy.installed.reset();
    design_.aps.push_back(std::move(copy));
    return design_.aps.size() - 1;
}

bool DesignEditor::deleteAp(size_t ap) {
    if (ap >= design_.aps.size()) return false;
    remember();
    design_.aps.erase(design_.aps.begin() + static_cast<std::ptrdiff_t>(ap));
    return true;
}

std::optional<size_t> DesignEditor::apNear(PlanPoint at, double radiusM) const {
    return nearest(design_.aps, radiusM, [&](const PlannedAp& ap) { return distance(at, ap.at); });
}

void DesignEditor::useDemoWalls() {
    remember();
    // The demo walls index into defaultMaterials, so a shorter material list is replaced by it; a
    // list at least as long is kept.
    if (design_.materials.size() < defaultMaterials().size()) design_.materials = defaultMaterials();
    design_.walls = demoWalls();
}

}  // namespace nimbrela::survey
