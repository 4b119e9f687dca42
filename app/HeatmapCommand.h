#pragma once

// `nimbrela heatmap PROJECT`: one map of a floor written to a file without a
// window: the raster as CSV, or a picture as PNG (the plan of the demo floor
// and the points under the map, a legend beside it).

#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "survey/maps/ColourScale.h"
#include "survey/project/Status.h"
#include "survey/maps/SurveyMap.h"

namespace nimbrela {

// Writes a map to `path` in a format the headless program cannot (PDF);
// empty in the headless program, set by the one with windows.
using MapDocumentWriter =
    std::function<survey::Status(const std::string& path, const survey::Project& project, const survey::Floor& floor,
                                 const survey::SurveyMap& map, survey::MapKind kind, const survey::ColourScale& scale)>;

int runHeatmapCommand(const CommandLine& commandLine);
int runHeatmapCommandWith(const CommandLine& commandLine, const MapDocumentWriter& documentWriter);

}  // namespace nimbrela
