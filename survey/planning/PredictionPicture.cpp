/*
 * Draws a predicted map as one picture: the survey's map picture of the grid, the design's walls
 * over it shaded by their 5 GHz loss, each planned AP as a ring of dots around a mark, and a
 * "PREDICTED" label. Plan positions are scaled at one pixel per grid cell.
 */
#include "survey/planning/PredictionPicture.h"

#include <algorithm>
#include <cmath>

#include "survey/maps/PixelText.h"
#include "survey/report/SurveyCsv.h"

namespace nimbrela::survey {

namespace {

constexpr Rgb kInk{40, 40, 40};
constexpr Rgb kMark{170, 30, 30};

void dot(RgbaImage& image, double x, double y, int size, Rgb colour) {
    // Blends a square of pixels centred on the rounded point. Sizes 2 and 3 both give 3×3, and
    // size 5 gives 5×5.
    for (int dy = -size / 2; dy <= size / 2; ++dy) {
        for (int dx = -size / 2; dx <= size / 2; ++dx)
            image.blend(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy, colour, 1.0);
    }
}

void line(RgbaImage& image, PlanPoint a, PlanPoint b, double pixelsPerM, Rgb colour, int size) {
    const double x0 = a.xM * pixelsPerM, y0 = a.yM * pixelsPerM, x1 = b.xM * pixelsPerM, y1 = b.yM * pixelsPerM;
    // One dot per pixel along the longer axis keeps the dots at most a pixel apart. Because steps
    // is at least 1, the division below never divides by zero.
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        dot(image, x0 + t * (x1 - x0), y0 + t * (y1 - y0), size, colour);
    }
}

// Darker and heavier for the walls that take more.
Rgb wallShade(const WallMaterial& m) {
    // Index 1 is the 5 GHz loss. Clamping keeps grey between 30 and 150: concrete at 16 dB gives
    // 150 − 64 = 86, and metal at 30 dB gives 30.
    const double loss = std::clamp(m.lossDb[1], 0.0, 30.0);
    const auto grey = static_cast<uint8_t>(150 - 4 * loss);
    return {grey, grey, grey};
}

}  // namespace

RgbaImage predictionPicture(const Floor& floor, const FloorDesign& design, const MapGrid& grid, MapKind kind,
                            const PictureOptions& options) {
    SurveyMap map;
    map.grid = grid;
    Floor plain = floor;
    if (!design.walls.empty()) plain.planKind = PlanKind::None;  // the design's walls, not the demo's drawing
    RgbaImage picture = mapPicture(plain, map, kind, options);
    const double pixelsPerM = 1.0 / grid.spec.cellM;
    for (const PlanWall& w : design.walls) {
        // A wall whose material index is past the table is not drawn.
        if (w.material >= design.materials.size()) continue;
        const WallMaterial& m = design.materials[w.material];
        line(picture, w.a, w.b, pixelsPerM, wallShade(m), m.lossDb[1] >= 10 ? 3 : 2);
    }
    for (const PlannedAp& ap : design.aps) {
        const double x = ap.at.xM * pixelsPerM, y = ap.at.yM * pixelsPerM;
        for (int a = 0; a < 48; ++a) {
            const double t = a * 2 * 3.14159265358979 / 48;
            dot(picture, x + 7 * std::cos(t), y + 7 * std::sin(t), 2, kInk);
        }
        dot(picture, x, y, 5, kMark);
    }
    drawPixelText(picture, grid.spec.columns + 6, picture.height - 24, "PREDICTED", kMark);
    return picture;
}

std::string predictionCsv(const MapGrid& grid) {
    std::string csv = gridCsv(grid);
    const size_t header = csv.find('\n');
    // Replaces gridCsv's header line with this one and keeps everything from its newline on.
    return "x_m,y_m,predicted" + csv.substr(header);
}

}  // namespace nimbrela::survey
