#pragma once

// What a map's legend shows and where its parts go, for every drawing of it
// (the map files without Qt, the window and the report with it): a bar of
// the scale's colours, the high end at the top, with ticks and their values
// beside it and the unit above.

#include <string>
#include <vector>

#include "survey/maps/ColourScale.h"
#include "survey/maps/MapValues.h"

namespace nimbrela::survey {

struct LegendTick {
    double value;
    std::string text;  // the value as the legend writes it
    int step;          // 0 at the top .. steps at the bottom
    int steps;

    // From the bar's top on a bar `length` long.
    double offsetOn(double length) const { return length * step / steps; }
    // The same in whole pixel rows.
    int rowOn(int length) const { return length * step / steps; }
};

struct MapLegend {
    static constexpr int kBarWidth = 22;
    static constexpr int kTickLength = 4;
    static constexpr int kTicks = 5;

    std::string unit;
    std::string title;              // the map's name with its unit
    std::vector<LegendTick> ticks;  // top to bottom
    std::string unknown;            // beside the hatch of unknown places
    std::string note;               // what the map assumed; empty when nothing
};

MapLegend mapLegend(MapKind kind, const ColourScale& scale, bool noiseAssumed);

// The value `step` of `steps` down the bar from its top, for its colours.
double legendValue(const ColourScale& scale, int step, int steps);

}  // namespace nimbrela::survey
