/*
 * Renders a survey map into one RGBA image with no window. A plan image one pixel per grid cell is
 * built first: the map layer is composed onto it, then the demo office's walls if the floor uses
 * the demo plan, then the compass grid for an outdoor area, and last each point as a dot. Its rows
 * are then copied into the left part of a wider picture, and the legend is drawn into the strip on
 * the right. The legend is drawn last so that the plan copy cannot overwrite it.
 */
#include "survey/maps/MapPicture.h"

#include <algorithm>
#include <cmath>

#include "survey/maps/CompassGrid.h"
#include "survey/maps/MapLegend.h"
#include "survey/maps/PixelText.h"
#include "floor/DemoOffice.h"

namespace nimbrela::survey {

namespace {

// Width of the legend strip added to the right of the grid's columns; it holds the colour bar, its
// ticks and their text.
constexpr int kLegendWidth = 120;
constexpr int kLegendBarHeight = 200;
constexpr Rgb kInk{40, 40, 40};

void drawLine(RgbaImage& image, double x0, double y0, double x1, double y1, Rgb colour, int thickness) {
    // Samples the segment along its longer axis, plus one extra step, so neighbouring samples are
    // at most one pixel apart; e.g. (0,0) to (10,3) gives 11 steps. A zero-length line still takes
    // one step and marks its point.
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::lround(x0 + t * (x1 - x0))),
                  y = static_cast<int>(std::lround(y0 + t * (y1 - y0)));
        // Stamps a thickness × thickness square around each sample, shifted back by thickness/2:
        // thickness 3 covers offsets −1..1, thickness 2 covers −1..0, and thickness 1 covers just
        // the sample.
        for (int dy = 0; dy < thickness; ++dy) {
            for (int dx = 0; dx < thickness; ++dx)
                image.blend(x + dx - thickness / 2, y + dy - thickness / 2, colour, 1.0);
        }
    }
}

void drawDot(RgbaImage& image, double cx, double cy, int radius, Rgb colour) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // Keeps only offsets inside the circle; with radius 3, (3,0) is kept but (2,3) is not,
            // because 4 + 9 > 9.
            if (dx * dx + dy * dy <= radius * radius) {
                image.blend(static_cast<int>(std::lround(cx)) + dx, static_cast<int>(std::lround(cy)) + dy, colour,
                            1.0);
            }
        }
    }
}

void drawDemoWalls(RgbaImage& image, double pixelsPerM) {
    for (const Wall& w : demoOffice().walls) {
        // Heavy wall styles draw 3 pixels wide and the others 2; metres are scaled to pixels the
        // same way as the points.
        const WallStyle style = wallStyle(w.kind);
        drawLine(image, w.a.xM * pixelsPerM, w.a.yM * pixelsPerM, w.b.xM * pixelsPerM, w.b.yM * pixelsPerM,
                 style.colour, style.heavy ? 3 : 2);
    }
}

void drawLegend(RgbaImage& image, int left, MapKind kind, const ColourScale& scale) {
    const MapLegend legend = mapLegend(kind, scale, false);
    // The bar starts 12 pixels into the strip. The top of 30 leaves room above the bar for the
    // unit text, which is drawn at row 8.
    const int top = 30, barLeft = left + 12, barRight = barLeft + MapLegend::kBarWidth;
    drawPixelText(image, barLeft, 8, legend.unit, kInk);
    for (int y = 0; y < kLegendBarHeight; ++y) {
        // Each of the 200 rows takes the scale's colour for the value that legendValue gives for
        // that row out of the last row index, 199.
        const Rgb colour = scale.colourOf(legendValue(scale, y, kLegendBarHeight - 1));
        for (int x = barLeft; x < barRight; ++x) image.blend(x, top + y, colour, 1.0);
    }
    for (const LegendTick& tick : legend.ticks) {
        // Ticks use the same last-row index as the bar, so each tick sits on the bar row it
        // labels. Its text starts 8 pixels right of the bar and 7 pixels above the tick row.
        const int y = top + tick.rowOn(kLegendBarHeight - 1);
        drawLine(image, barRight, y, barRight + MapLegend::kTickLength, y, kInk, 1);
        drawPixelText(image, barRight + 8, y - 7, tick.text, kInk);
    }
}

}  // namespace

RgbaImage mapPicture(const Floor& floor, const SurveyMap& map, MapKind kind, const PictureOptions& options) {
    const GridSpec& spec = map.grid.spec;
    const int width = spec.columns + kLegendWidth;
    // At least 250 rows, so the legend's top margin of 30, its 200-row bar and the text below it
    // fit even under a short grid.
    const int height = std::max(spec.rows, kLegendBarHeight + 50);
    RgbaImage picture(width, height);
    RgbaImage plan(spec.columns, spec.rows);
    // One pixel per grid cell, so a cell of 0.5 m gives 2 pixels per metre.
    const double pixelsPerM = 1.0 / spec.cellM;
    plan.compose(mapLayer(map.grid, options.scale, options.style));
    if (floor.planKind == PlanKind::Demo) drawDemoWalls(plan, pixelsPerM);
    if (options.outdoorRotationDeg) drawCompassGrid(plan, spec, *options.outdoorRotationDeg);
    for (const PointValue& v : map.points.values) {
        // A white disc of radius 3 under a dark disc of radius 2 leaves a one-pixel white ring,
        // which keeps each point visible on any map colour.
        drawDot(plan, v.at.xM * pixelsPerM, v.at.yM * pixelsPerM, 3, kWhite);
        drawDot(plan, v.at.xM * pixelsPerM, v.at.yM * pixelsPerM, 2, kInk);
    }
    // Copied row by row because the picture's rows are kLegendWidth pixels wider than the plan's.
    // Each pixel is 4 bytes, so a row of spec.columns pixels is spec.columns × 4 bytes.
    for (int y = 0; y < spec.rows; ++y) {
        std::copy_n(&plan.pixels[static_cast<size_t>(y) * spec.columns * 4], static_cast<size_t>(spec.columns) * 4,
                    &picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) * 4]);
    }
    drawLegend(picture, spec.columns, kind, options.scale);
    return picture;
}

}  // namespace nimbrela::survey
