#pragma once

// What an outdoor area without a plan image is drawn on: a metre grid at a
// round spacing, a north arrow (turned with the area) and a scale bar, so a
// map of a car park still says which way is north and how far is far.

#include "survey/maps/MapGrid.h"
#include "survey/maps/MapLayer.h"

namespace nimbrela::survey {

// The grid's spacing for a plan of this size: 1, 2 or 5 times a power of ten,
// about a tenth of the longer side.
double gridSpacingM(double longerSideM);

// On `plan`, whose pixels are the cells of `spec`; `rotationDeg` is the
// area's (its plan's x axis counter-clockwise from east).
void drawCompassGrid(RgbaImage& plan, const GridSpec& spec, double rotationDeg);

}  // namespace nimbrela::survey
