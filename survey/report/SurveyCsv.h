#pragma once

// The survey's CSV texts: every reading of a project, and a map's raster.
// Lines end in "\n"; numbers are written with "." whatever the locale.

#include <string>

#include "survey/maps/MapGrid.h"
#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

// "2026-03-04T05:06:07Z"
std::string isoTime(SurveyTime time);

// point,floor,x_m,y_m,time,enabled,bssid,ssid,band,ch,rssi — one line per
// reading, of one floor (`floorId` > 0) or of all. Names that a spreadsheet
// would take for a formula are written as text.
std::string readingsCsv(const Project& project, int64_t floorId = 0);

// x_m,y_m,value — one line per cell, at the cell's centre; the value is
// empty where unknown.
std::string gridCsv(const MapGrid& grid, int valueDecimals = 1);

}  // namespace nimbrela::survey
