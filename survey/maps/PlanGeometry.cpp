#include "survey/maps/PlanGeometry.h"

#include <algorithm>
#include <cmath>

namespace nimbrela::survey {

double drawingMetresPerPixel(const Floor& floor) { return floor.metresPerPixel > 0 ? floor.metresPerPixel : 1.0; }

PlanGeometry::PlanGeometry(double widthM, double heightM, int viewWidth, int viewHeight, int margin)
    : widthM_(std::max(widthM, 0.01)), heightM_(std::max(heightM, 0.01)) {
    const double w = std::max(1, viewWidth - 2 * margin), h = std::max(1, viewHeight - 2 * margin);
    pixelsPerMetre_ = std::min(w / widthM_, h / heightM_);
    left_ = (viewWidth - widthM_ * pixelsPerMetre_) / 2;
    top_ = (viewHeight - heightM_ * pixelsPerMetre_) / 2;
}

ViewPoint PlanGeometry::toView(PlanPoint p) const {
    return {left_ + p.xM * pixelsPerMetre_, top_ + p.yM * pixelsPerMetre_};
}

PlanPoint PlanGeometry::toPlan(ViewPoint v) const {
    return {(v.x - left_) / pixelsPerMetre_, (v.y - top_) / pixelsPerMetre_};
}

bool PlanGeometry::contains(PlanPoint p) const { return p.xM >= 0 && p.yM >= 0 && p.xM <= widthM_ && p.yM <= heightM_; }

std::optional<int64_t> pointNear(const Project& project, int64_t floorId, PlanPoint at, double radiusM) {
    std::optional<int64_t> best;
    double bestDistance = radiusM;
    for (const SurveyPoint& p : project.points) {
        if (p.floorId != floorId) continue;
        const double d = std::hypot(p.at.xM - at.xM, p.at.yM - at.yM);
        if (d <= bestDistance) {
            bestDistance = d;
            best = p.id;
        }
    }
    return best;
}

std::optional<double> scaleFromTwoPlaces(double pixelDistance, double metres) {
    if (!(pixelDistance > 0) || !(metres > 0) || !std::isfinite(metres)) return std::nullopt;
    return metres / pixelDistance;
}

}  // namespace nimbrela::survey
