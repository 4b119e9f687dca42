#pragma once

// The files the survey writes without a window: maps as PNG (libpng) and
// texts. A file that cannot be written whole is said, never left as success.

#include <string>
#include <string_view>

#include "survey/maps/MapLayer.h"
#include "survey/project/Status.h"

namespace nimbrela::survey {

Status writePng(const std::string& path, const RgbaImage& image);
Status writeTextFile(const std::string& path, std::string_view text);

}  // namespace nimbrela::survey
