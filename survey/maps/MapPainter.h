#pragma once

// Drawing a floor with its map for the window, the report and the map files:
// the plan, the map laid over it (or a requirement's verdicts), the points,
// the walk being recorded, the estimated AP positions, and the legend.

#include <QImage>
#include <QPainter>
#include <optional>
#include <vector>

#include "survey/maps/ApLocator.h"
#include "survey/maps/MapLayer.h"
#include "survey/maps/PlanGeometry.h"
#include "survey/maps/PlanPicture.h"
#include "survey/maps/SurveyMap.h"
#include "survey/recording/WalkPlacement.h"

namespace nimbrela::survey {

struct FloorDrawing {
    const Project* project = nullptr;
    const Floor* floor = nullptr;
    const PlanPicture* plan = nullptr;
    const SurveyMap* map = nullptr;                  // null: the plan and the points only
    const RequirementResult* requirement = nullptr;  // drawn instead of the map's colours
    ColourScale scale;
    LayerStyle style;
    std::vector<EstimatedAp> aps;  // drawn when not empty
    std::vector<WalkMark> walk;    // the walk being recorded
};

// The floor as `geometry` places it; the map's raster covers the floor from (0, 0).
void drawFloor(QPainter& painter, const PlanGeometry& geometry, const FloorDrawing& drawing);

// The colour scale as a bar with its values and unit, in `area`; the SNR map
// says when it assumed the noise figure.
void drawLegend(QPainter& painter, const QRectF& area, MapKind kind, const ColourScale& scale, bool noiseAssumed);
// Pass, fail and unknown, for a requirement's map.
void drawRequirementLegend(QPainter& painter, const QRectF& area, double passShare);

// The floor at `pixelsPerMetre` with the legend beside it, for map files.
QImage floorImage(const FloorDrawing& drawing, MapKind kind, double pixelsPerMetre);

// The map's raster as a picture to lay over the plan.
QImage layerImage(const RgbaImage& layer);

}  // namespace nimbrela::survey
