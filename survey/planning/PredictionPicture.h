#pragma once

// A predicted map as one picture without a window, marked as a prediction:
// the map with the survey's colours and legend, the design's walls drawn in
// their materials' shades, the planned APs as rings, and "PREDICTED" over the
// legend. As a CSV, the value column is called "predicted".

#include "survey/maps/MapPicture.h"
#include "survey/planning/FloorDesign.h"

namespace nimbrela::survey {

RgbaImage predictionPicture(const Floor& floor, const FloorDesign& design, const MapGrid& grid, MapKind kind,
                            const PictureOptions& options);

std::string predictionCsv(const MapGrid& grid);

}  // namespace nimbrela::survey
