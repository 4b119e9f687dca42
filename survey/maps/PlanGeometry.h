#pragma once

// Where the floor appears in a view: metres on the plan to pixels of the
// view (the whole floor fitted and centred, then zoomed and panned by the
// user) and back, the part of the plan in view, which point a click hits,
// and the scale from two clicked places and their distance. Everything that
// turns plan places into view pixels or back goes through PlanGeometry.

#include <cstdint>
#include <optional>
#include <vector>

#include "survey/maps/MapGrid.h"
#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

// Metres of a floor's plan for drawing: an image plan without a scale yet
// counts one metre to the image pixel, so it can be shown and measured.
double drawingMetresPerPixel(const Floor& floor);

struct ViewPoint {
    double x = 0;
    double y = 0;
};

class PlanGeometry {
public:
    PlanGeometry() = default;
    PlanGeometry(double widthM, double heightM, int viewWidth, int viewHeight, int margin = 8);

    // The user may zoom from a fifth of the fitted scale to fifty times it.
    static constexpr double kMinZoom = 0.2;
    static constexpr double kMaxZoom = 50;

    double pixelsPerMetre() const { return pixelsPerMetre_; }
    ViewPoint toView(PlanPoint p) const;
    PlanPoint toPlan(ViewPoint v) const;
    bool contains(PlanPoint p) const;

    // The scale as a multiple of the fitted one.
    double zoom() const { return pixelsPerMetre_ / fittedPixelsPerMetre_; }
    // Scales the view by `factor` (within the zoom's bounds), keeping the
    // plan place under `at` where it is.
    void zoomAround(ViewPoint at, double factor);
    // Moves the plan by (dx, dy) pixels.
    void panBy(double dx, double dy);
    // The same plan in a view of another size: fitted anew, then zoomed as
    // before around the place that was at the centre.
    PlanGeometry resized(int viewWidth, int viewHeight) const;
    double planWidthM() const { return widthM_; }
    double planHeightM() const { return heightM_; }

    // The raster of the plan's part in view, one cell to a pixel (of
    // `pixelRatio` to the view's unit) and aligned with the pixels; at least
    // one cell.
    GridSpec visibleGrid(double pixelRatio = 1) const;

private:
    double widthM_ = 1;
    double heightM_ = 1;
    int viewWidth_ = 1;
    int viewHeight_ = 1;
    double fittedPixelsPerMetre_ = 1;
    double pixelsPerMetre_ = 1;
    double left_ = 0;
    double top_ = 0;
};

// The id of the point nearest to `at` within `radiusM`, or nullopt.
std::optional<int64_t> pointNear(const Project& project, int64_t floorId, PlanPoint at, double radiusM);

// Metres per plan pixel from two places `pixelDistance` image pixels apart
// that lie `metres` apart; nullopt when either is not a positive length.
std::optional<double> scaleFromTwoPlaces(double pixelDistance, double metres);

}  // namespace nimbrela::survey
