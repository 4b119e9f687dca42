#pragma once

// The strokes the monitor's graphs and chart are drawn with: plot frames, the
// level grid with its labels, curves, and the legend's rows.

#include <string_view>

#include "monitor/GraphLegend.h"
#include "monitor/GraphPlot.h"
#include "monitor/MonitorSlots.h"
#include "monitor/PanelText.h"
#include "base/Rgb.h"

namespace nimbrela {

class Canvas;

// The plot's frame. It includes the right and bottom corners, so the curve's
// last point lies on the frame.
void drawPlotFrame(Canvas& canvas, const PlotRect& plot, Rgb color);

// Grid lines with their level labels at `labelX`, between `labelTop` and `labelBottom`.
void drawLevelGrid(Canvas& canvas, const PlotRect& plot, int labelX, Rgb lineColor, int labelTop, int labelBottom);

// A slot's RSSI curve, three pixels thick when `thick`.
void drawCurve(Canvas& canvas, const MonitorSlot& slot, const PlotRect& plot, Rgb color, bool thick);

// How one legend row is drawn.
struct LegendRowLook {
    bool hovered = false;     // its band is filled
    bool emphasised = false;  // its swatch thicker and its text bold
    Rgb swatch;
    Rgb text;
};
// Legend entry `entry` (in its drawn row) right of `plot`, its text fitted to `textLimit`.
void drawLegendRow(Canvas& canvas, const Legend& legend, const PlotRect& plot, int entry, std::string_view text,
                   int textLimit, const LegendRowLook& look, const PanelText& panel);

}  // namespace nimbrela
