#pragma once

// A map as one picture without a window: the plan (the demo office's walls,
// else a blank sheet), the map over it, the points, and a legend strip with
// the colour scale and its unit.

#include <optional>

#include "survey/maps/MapLayer.h"
#include "survey/maps/SurveyMap.h"

namespace nimbrela::survey {

struct PictureOptions {
    ColourScale scale;
    LayerStyle style;
    // Set for an outdoor area: its rotation, and a metre grid with north arrow and scale bar is drawn.
    std::optional<double> outdoorRotationDeg;
};

RgbaImage mapPicture(const Floor& floor, const SurveyMap& map, MapKind kind, const PictureOptions& options);

}  // namespace nimbrela::survey
