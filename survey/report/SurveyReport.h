#pragma once

// The survey's report, for the people who asked for the survey: one PDF for
// the project (per floor every map with its legend and points, the
// requirement results and a table of the APs heard), a PNG per map beside it
// and a CSV of every reading. Drawn with Qt's PDF writer.

#include <map>
#include <string>
#include <vector>

#include "survey/maps/ColourScale.h"
#include "survey/maps/MapGrid.h"
#include "survey/maps/MapValues.h"
#include "survey/project/Status.h"
#include "survey/maps/SurveyMap.h"
#include "survey/planning/FloorDesign.h"

namespace nimbrela::survey {

struct ReportSettings {
    BssSelection selection;
    InterpolationSettings interpolation;
    std::map<MapKind, ColourScale> scales;  // kinds not given use their default scale
    double opacity = 0.65;
    std::map<int64_t, FloorDesign> designs;  // by floor id: the planned designs, with pages of their own
};

struct ReportFiles {
    std::vector<std::string> written;  // every file, the PDF first
    Status status;
};

// Writes `pdfPath` and, beside it, "<name>_<floor>_<map>.png" and "<name>_readings.csv".
ReportFiles writeSurveyReport(const Project& project, const std::string& projectName, const std::string& pdfPath,
                              const ReportSettings& settings);

// One map on one PDF page (the heatmap command of the program with windows).
Status writeMapPdf(const std::string& path, const Project& project, const Floor& floor, const SurveyMap& map,
                   MapKind kind, const ColourScale& scale);

// A floor or file name part without characters that file systems refuse.
std::string fileNamePart(const std::string& name);

}  // namespace nimbrela::survey
