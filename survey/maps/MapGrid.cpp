/*
 * Sizes the raster over a floor from the requested cell, or 0.25 m if none, enlarging cells until
 * the grid keeps within kMaxGridCells and kMaxGridSide per side.
 */
#include "survey/maps/MapGrid.h"

#include <algorithm>
#include <cmath>

namespace nimbrela::survey {

GridSpec gridCovering(double widthM, double heightM, double cellM) {
    GridSpec g;
    g.cellM = cellM > 0 ? cellM : 0.25;
    // A bounded raster whatever the floor: coarser cells past kMaxGridCells.
    widthM = std::isfinite(widthM) ? std::clamp(widthM, 0.0, 1e6) : 1;
    heightM = std::isfinite(heightM) ? std::clamp(heightM, 0.0, 1e6) : 1;
    g.cellM = std::max(g.cellM, std::sqrt(widthM * heightM / static_cast<double>(kMaxGridCells)));
    g.cellM = std::max({g.cellM, widthM / kMaxGridSide, heightM / kMaxGridSide});
    // The 1e-9 stops a quotient a hair above a whole number, from rounding, from gaining a column
    // or row.
    g.columns = std::max(1, static_cast<int>(std::ceil(widthM / g.cellM - 1e-9)));
    g.rows = std::max(1, static_cast<int>(std::ceil(heightM / g.cellM - 1e-9)));
    return g;
}

}  // namespace nimbrela::survey
