#pragma once

// The report's pages of a floor's planned design: the predicted signal map
// with the walls and the planned APs, marked as a prediction, and a page of
// the planned APs, the model and, where the floor has a survey of installed
// planned APs, how far the prediction is from the measurements.

#include <QImage>
#include <QStringList>
#include <vector>

#include "survey/maps/MapPainter.h"
#include "survey/planning/FloorDesign.h"

namespace nimbrela::survey {

struct PlanningPage {
    QString title;
    QImage image;       // drawn when not null
    QStringList lines;  // else these
};

// `base`: the floor as the report draws it (project, floor, plan, style).
std::vector<PlanningPage> planningPages(const FloorDrawing& base, const FloorDesign& design, double pixelsPerMetre);

}  // namespace nimbrela::survey
