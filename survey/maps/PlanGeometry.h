#pragma once

// Where the floor appears in a view: metres on the plan to pixels of the
// view (the whole floor fitted and centred) and back, which point a click
// hits, and the scale from two clicked places and their distance.

#include <cstdint>
#include <optional>
#include <vector>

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

    double pixelsPerMetre() const { return pixelsPerMetre_; }
    ViewPoint toView(PlanPoint p) const;
    PlanPoint toPlan(ViewPoint v) const;
    bool contains(PlanPoint p) const;

private:
    double widthM_ = 1;
    double heightM_ = 1;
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
