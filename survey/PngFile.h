#pragma once

// Writes a picture as a PNG file (libpng), for the maps without a window.

#include <string>

#include "survey/MapLayer.h"
#include "survey/Status.h"

namespace nimbrela::survey {

Status writePng(const std::string& path, const RgbaImage& image);

}  // namespace nimbrela::survey
