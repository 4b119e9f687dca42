#pragma once

// `nimbrela survey PROJECT --outdoor NAME --gps [HOST:PORT] --duration S`:
// continuous recording outdoors without a window. A scan at every interval,
// placed at the GPS fix interpolated to its time; scans without a good fix
// are not placed. `--export kml|geojson|wigle` writes the project with its
// coordinates.

#include "app/CommandLine.h"

namespace nimbrela {

// Whether the survey command's arguments ask for the outdoor recording or a
// geographic export rather than stop and go.
bool isOutdoorSurvey(const CommandLine& commandLine);
int runOutdoorSurveyCommand(const CommandLine& commandLine);

}  // namespace nimbrela
