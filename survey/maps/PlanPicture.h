#pragma once

// A floor's plan as a picture for the windows, the report and PDF maps: the
// demo office drawn by the program, or the imported file decoded (PNG and
// JPEG by Qt, SVG by Qt SVG, PDF by poppler's Qt library).

#include <QImage>
#include <span>
#include <string>

#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

struct PlanPicture {
    QImage image;               // null for a floor without a plan
    double metresPerPixel = 1;  // of the image
};

// The demo office at `pixelsPerMetre`.
QImage demoPlanImage(double pixelsPerMetre);

struct DecodedPlan {
    QImage image;
    int pageCount = 1;  // of a PDF
    std::string error;  // for the user, when image is null
};

// `format` as inspectPlanFile gives it; `page` counts from 0.
DecodedPlan decodePlan(std::span<const uint8_t> bytes, const std::string& format, int page);

PlanPicture planPicture(const Floor& floor);

}  // namespace nimbrela::survey
