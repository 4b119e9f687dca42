#pragma once

// A small built-in pixel font (5 × 7) for the numbers and units of a map's
// legend, so that a map drawn without a window still says what its colours
// mean. It knows digits, "-", ".", "/", " " and the letters of the units
// and of "PREDICTED".

#include <string_view>

#include "survey/maps/MapLayer.h"

namespace nimbrela::survey {

// Draws `text` with its top-left corner at (x, y), each font pixel `scale`
// pixels wide; unknown characters leave a gap. Returns the width drawn.
int drawPixelText(RgbaImage& image, int x, int y, std::string_view text, Rgb colour, int scale = 2);
int pixelTextWidth(std::string_view text, int scale = 2);

}  // namespace nimbrela::survey
