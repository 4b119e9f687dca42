#include "survey/maps/CompassGrid.h"

#include <cmath>
#include <numbers>
#include <string>

#include "survey/maps/PixelText.h"

namespace nimbrela::survey {

namespace {

constexpr Rgb kGridLine{200, 200, 200};
constexpr Rgb kMark{40, 40, 40};

void line(RgbaImage& image, double x0, double y0, double x1, double y1, Rgb colour, double alpha = 1.0) {
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        image.blend(static_cast<int>(std::lround(x0 + t * (x1 - x0))), static_cast<int>(std::lround(y0 + t * (y1 - y0))),
                    colour, alpha);
    }
}

}  // namespace

double gridSpacingM(double longerSideM) {
    const double target = std::max(longerSideM / 10, 1e-3);
    const double power = std::pow(10.0, std::floor(std::log10(target)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * power >= target) return step * power;
    }
    return 10 * power;
}

void drawCompassGrid(RgbaImage& plan, const GridSpec& spec, double rotationDeg) {
    const double perM = 1.0 / spec.cellM;
    const double widthM = spec.columns * spec.cellM, heightM = spec.rows * spec.cellM;
    const double step = gridSpacingM(std::max(widthM, heightM));
    // Lines at whole multiples of the spacing in plan metres.
    for (double x = std::ceil(spec.origin.xM / step) * step; x <= spec.origin.xM + widthM; x += step) {
        const double px = (x - spec.origin.xM) * perM;
        line(plan, px, 0, px, spec.rows - 1, kGridLine, 0.6);
    }
    for (double y = std::ceil(spec.origin.yM / step) * step; y <= spec.origin.yM + heightM; y += step) {
        const double py = (y - spec.origin.yM) * perM;
        line(plan, 0, py, spec.columns - 1, py, kGridLine, 0.6);
    }
    // The north arrow in the top-right corner: north on the plan is (sin θ, -cos θ).
    const double theta = rotationDeg * std::numbers::pi / 180;
    const double nx = std::sin(theta), ny = -std::cos(theta);
    const double length = 40, cx = spec.columns - 36.0, cy = 56.0;
    const double tipX = cx + nx * length / 2, tipY = cy + ny * length / 2;
    line(plan, cx - nx * length / 2, cy - ny * length / 2, tipX, tipY, kMark);
    for (const double side : {-1.0, 1.0}) {
        // The head: two strokes back from the tip, 30° either side.
        const double a = std::atan2(ny, nx) + std::numbers::pi + side * std::numbers::pi / 6;
        line(plan, tipX, tipY, tipX + 10 * std::cos(a), tipY + 10 * std::sin(a), kMark);
    }
    // "N" beyond the tip, drawn as three strokes (the pixel font has no N).
    const double lx = tipX + nx * 12 - 4, ly = tipY + ny * 12 - 6;
    line(plan, lx, ly + 12, lx, ly, kMark);
    line(plan, lx, ly, lx + 8, ly + 12, kMark);
    line(plan, lx + 8, ly + 12, lx + 8, ly, kMark);
    // The scale bar in the bottom-left corner: one grid spacing, its length written under it.
    const double barLeft = 12, barY = spec.rows - 28.0, barRight = barLeft + step * perM;
    for (int t = 0; t < 3; ++t) line(plan, barLeft, barY + t, barRight, barY + t, kMark);
    line(plan, barLeft, barY - 5, barLeft, barY + 7, kMark);
    line(plan, barRight, barY - 5, barRight, barY + 7, kMark);
    const double rounded = std::round(step * 1000) / 1000;
    std::string label = std::to_string(rounded);
    label.erase(label.find_last_not_of('0') + 1);
    if (!label.empty() && label.back() == '.') label.pop_back();
    drawPixelText(plan, static_cast<int>(barLeft), static_cast<int>(barY + 8), label + " m", kMark, 2);
}

}  // namespace nimbrela::survey
