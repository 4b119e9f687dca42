/*
 * Maps plan metres to view pixels with one uniform scale plus an offset (left_, top_). The
 * constructor fits and centres the whole plan inside the margin; zoomAround and panBy change only
 * that scale and offset. resized builds a fresh fit and then reapplies the old zoom and centre.
 * visibleGrid turns the visible part into a raster aligned with device pixels, while pointNear and
 * scaleFromTwoPlaces are free helpers for click hits and calibration.
 */
#include "survey/maps/PlanGeometry.h"

#include <algorithm>
#include <cmath>

namespace nimbrela::survey {

// A zero or negative scale means no scale has been set yet, so one image pixel counts as one
// metre.
double drawingMetresPerPixel(const Floor& floor) { return floor.metresPerPixel > 0 ? floor.metresPerPixel : 1.0; }

// Plan sides are floored at 0.01 m and view sides at 1 px, so none of the divisions below can be
// by zero.
PlanGeometry::PlanGeometry(double widthM, double heightM, int viewWidth, int viewHeight, int margin)
    : widthM_(std::max(widthM, 0.01)),
      heightM_(std::max(heightM, 0.01)),
      viewWidth_(std::max(1, viewWidth)),
      viewHeight_(std::max(1, viewHeight)) {
    // Example: an 800×600 view, margin 8 and a 40×20 m plan give w 784 and h 584, so the scale is
    // min(19.6, 29.2) = 19.6 px/m, left 8 and top (600 − 392) / 2 = 104.
    const double w = std::max(1, viewWidth - 2 * margin), h = std::max(1, viewHeight - 2 * margin);
    pixelsPerMetre_ = std::min(w / widthM_, h / heightM_);
    // The fitted scale is kept as the reference for zoom() and for the zoom bounds.
    fittedPixelsPerMetre_ = pixelsPerMetre_;
    left_ = (viewWidth - widthM_ * pixelsPerMetre_) / 2;
    top_ = (viewHeight - heightM_ * pixelsPerMetre_) / 2;
}

void PlanGeometry::zoomAround(ViewPoint at, double factor) {
    // `!(factor > 0)` also rejects NaN, and the isfinite check rejects infinity.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    // The plan place under `at` is taken before the scale changes; the new offsets then put it
    // back under `at`, even when the clamp limits the scale.
    const PlanPoint fixed = toPlan(at);
    pixelsPerMetre_ = std::clamp(pixelsPerMetre_ * factor, fittedPixelsPerMetre_ * kMinZoom,
                                 fittedPixelsPerMetre_ * kMaxZoom);
    left_ = at.x - fixed.xM * pixelsPerMetre_;
    top_ = at.y - fixed.yM * pixelsPerMetre_;
}

void PlanGeometry::panBy(double dx, double dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    left_ += dx;
    top_ += dy;
}

PlanGeometry PlanGeometry::resized(int viewWidth, int viewHeight) const {
    PlanGeometry g(widthM_, heightM_, viewWidth, viewHeight);
    // Each geometry's zoom is relative to its own fit, so the new view keeps the same zoom factor
    // and the same centre place in different pixels.
    const PlanPoint centre = toPlan({viewWidth_ / 2.0, viewHeight_ / 2.0});
    const ViewPoint newCentre{g.viewWidth_ / 2.0, g.viewHeight_ / 2.0};
    g.zoomAround(newCentre, zoom());
    const ViewPoint at = g.toView(centre);
    g.panBy(newCentre.x - at.x, newCentre.y - at.y);
    return g;
}

GridSpec PlanGeometry::visibleGrid(double pixelRatio) const {
    // A nonpositive or non-finite ratio falls back to 1.
    const double ratio = pixelRatio > 0 && std::isfinite(pixelRatio) ? pixelRatio : 1;
    const ViewPoint a = toView({0, 0}), b = toView({widthM_, heightM_});
    // In device pixels, clipped to the view and to the plan.
    const double x0 = std::floor(std::clamp(a.x, 0.0, static_cast<double>(viewWidth_)) * ratio);
    const double y0 = std::floor(std::clamp(a.y, 0.0, static_cast<double>(viewHeight_)) * ratio);
    const double x1 = std::ceil(std::clamp(b.x, 0.0, static_cast<double>(viewWidth_)) * ratio);
    const double y1 = std::ceil(std::clamp(b.y, 0.0, static_cast<double>(viewHeight_)) * ratio);
    GridSpec g;
    // This is metres per device pixel: at 20 px/m and ratio 2, each cell is 0.025 m.
    g.cellM = 1 / (pixelsPerMetre_ * ratio);
    g.origin = toPlan({x0 / ratio, y0 / ratio});
    // A plan wholly out of view clips to x1 == x0, and max keeps one cell.
    g.columns = std::max(1, static_cast<int>(x1 - x0));
    g.rows = std::max(1, static_cast<int>(y1 - y0));
    return g;
}

ViewPoint PlanGeometry::toView(PlanPoint p) const {
    return {left_ + p.xM * pixelsPerMetre_, top_ + p.yM * pixelsPerMetre_};
}

PlanPoint PlanGeometry::toPlan(ViewPoint v) const {
    return {(v.x - left_) / pixelsPerMetre_, (v.y - top_) / pixelsPerMetre_};
}

// The edges count as inside.
bool PlanGeometry::contains(PlanPoint p) const { return p.xM >= 0 && p.yM >= 0 && p.xM <= widthM_ && p.yM <= heightM_; }

std::optional<int64_t> pointNear(const Project& project, int64_t floorId, PlanPoint at, double radiusM) {
    std::optional<int64_t> best;
    double bestDistance = radiusM;
    for (const SurveyPoint& p : project.points) {
        if (p.floorId != floorId) continue;
        const double d = std::hypot(p.at.xM - at.xM, p.at.yM - at.yM);
        // Using `<=` lets a point exactly at radiusM count, and a later point at an equal distance
        // replaces an earlier one.
        if (d <= bestDistance) {
            bestDistance = d;
            best = p.id;
        }
    }
    return best;
}

std::optional<double> scaleFromTwoPlaces(double pixelDistance, double metres) {
    // `!(x > 0)` also rejects NaN. Example: 200 px for 5 m gives 0.025 m per pixel.
    if (!(pixelDistance > 0) || !(metres > 0) || !std::isfinite(metres)) return std::nullopt;
    return metres / pixelDistance;
}

}  // namespace nimbrela::survey
