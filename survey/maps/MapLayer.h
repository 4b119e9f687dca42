#pragma once

// A map as an RGBA picture, one pixel per grid cell, to lay over the plan:
// known places in the scale's colours, fading out over the last quarter of
// the standard error's allowance (or of the reach, for a grid without
// standard errors), and unknown places hatched.

#include <cstdint>
#include <vector>

#include "survey/maps/ColourScale.h"
#include "survey/maps/MapGrid.h"
#include "survey/maps/Requirements.h"

namespace nimbrela::survey {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // R, G, B, A row by row, not premultiplied

    RgbaImage() = default;
    RgbaImage(int w, int h, Rgb fill = kWhite, uint8_t alpha = 255);
    // Draws `colour` over the pixel with the given opacity (0..1); outside the picture nothing happens.
    void blend(int x, int y, Rgb colour, double opacity);
    Rgb colourAt(int x, int y) const;
    uint8_t alphaAt(int x, int y) const;
    // Lays `layer` (of the same size) over this picture.
    void compose(const RgbaImage& layer);
};

struct LayerStyle {
    double opacity = 0.6;  // of the map's colours over the plan
    double reachM = 8.0;   // as the interpolation's, for a grid without standard errors
    double unknownAboveDb = 6.0;  // standard error beyond which a place is unknown
    int hatchSpacing = 8;  // pixels between the hatch lines of unknown places
};

RgbaImage mapLayer(const MapGrid& grid, const ColourScale& scale, const LayerStyle& style);
// Pass in green, fail in red, unknown hatched.
RgbaImage requirementLayer(const RequirementResult& result, const GridSpec& spec, const LayerStyle& style);

}  // namespace nimbrela::survey
