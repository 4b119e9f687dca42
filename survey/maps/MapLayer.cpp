/*
 * Turns a map's grid into an RGBA overlay with one pixel per cell, and a requirement's verdicts
 * into another. RgbaImage keeps straight-alpha pixels. blend draws one colour over a pixel with
 * the "over" rule, and compose lays a whole picture over another through blend. mapLayer writes
 * sure cells directly, fades doubtful ones into a grey hatch, and works on bands of rows in
 * parallel. requirementLayer paints pass, fail or hatch cell by cell.
 */
#include "survey/maps/MapLayer.h"

#include <algorithm>
#include <cmath>

#include "survey/maps/Parallel.h"

namespace nimbrela::survey {

namespace {

constexpr Rgb kHatch{110, 110, 110};
constexpr double kHatchOpacity = 0.45;
constexpr Rgb kPass{26, 150, 65};
constexpr Rgb kFail{215, 25, 28};

// Diagonal lines run through pixels where x + y is a multiple of `spacing`; a spacing of zero or
// less draws none.
bool onHatch(int x, int y, int spacing) { return spacing > 0 && (x + y) % spacing == 0; }

}  // namespace

// Negative sizes give an empty picture. Each pixel starts as the fill colour at the given alpha,
// so mapLayer's alpha of 0 starts fully transparent.
RgbaImage::RgbaImage(int w, int h, Rgb fill, uint8_t alpha) : width(std::max(0, w)), height(std::max(0, h)) {
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = alpha;
    }
}

void RgbaImage::blend(int x, int y, Rgb colour, double opacity) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    // "Over" for straight alpha.
    const double a = std::clamp(opacity, 0.0, 1.0);
    // Resulting alpha: opacity 0.45 over a transparent pixel gives 0.45, over an opaque one gives
    // 1.
    const double below = p[3] / 255.0;
    const double out = a + below * (1 - a);
    // Only when both are transparent; returning here avoids dividing by zero.
    if (out <= 0) return;
    const auto channel = [&](uint8_t under, uint8_t over) {
        // Each channel is weighted by its share of the result and divided by the resulting alpha,
        // because pixels are not premultiplied.
        return static_cast<uint8_t>(std::lround((over * a + under * below * (1 - a)) / out));
    };
    p[0] = channel(p[0], colour.r);
    p[1] = channel(p[1], colour.g);
    p[2] = channel(p[2], colour.b);
    p[3] = static_cast<uint8_t>(std::lround(out * 255));
}

Rgb RgbaImage::colourAt(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

uint8_t RgbaImage::alphaAt(int x, int y) const {
    return pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
}

void RgbaImage::compose(const RgbaImage& layer) {
    if (layer.width != width || layer.height != height) return;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Transparent pixels of the layer are skipped; the others blend at their own alpha.
            if (const uint8_t a = layer.alphaAt(x, y)) blend(x, y, layer.colourAt(x, y), a / 255.0);
        }
    }
}

RgbaImage mapLayer(const MapGrid& grid, const ColourScale& scale, const LayerStyle& style) {
    const GridSpec& spec = grid.spec;
    RgbaImage out(spec.columns, spec.rows, kWhite, 0);
    // The scale's colours looked up, not computed, for each of the many cells.
    constexpr int kSteps = 1024;
    std::vector<Rgb> colours(kSteps);
    for (int i = 0; i < kSteps; ++i)
        colours[i] = scale.colourOf(scale.low + (scale.high - scale.low) * i / (kSteps - 1));
    // A scale whose high is not above its low gets a span of 1, so the division below never is by
    // zero or a negative span.
    const double span = scale.high > scale.low ? scale.high - scale.low : 1;
    const uint8_t fullAlpha = static_cast<uint8_t>(std::lround(std::clamp(style.opacity, 0.0, 1.0) * 255));
    // How far from sure a cell is: its standard error, or its distance to the nearest measurement.
    const bool byError = grid.errors.size() == grid.values.size();
    const double limit = byError ? style.unknownAboveDb : style.reachM;
    // Cells whose doubt is up to three quarters of the limit are drawn at full opacity: with a
    // reach of 8 m, fading starts at 6 m and the colour is gone at 8 m.
    const double fadeFrom = limit * 0.75;
    // Each row on its own: in bands on the processor's cores.
    inBands(spec.rows, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            for (int x = 0; x < spec.columns; ++x) {
                const size_t cell = static_cast<size_t>(y) * static_cast<size_t>(spec.columns) + static_cast<size_t>(x);
                const bool known = grid.known(cell);
                Rgb colour;
                if (known) {
                    const double t = std::clamp((grid.values[cell] - scale.low) / span, 0.0, 1.0);
                    // t is rounded to the nearest of the 1024 table entries, whose entry i holds
                    // the colour at low + (high − low)·i/1023.
                    colour = colours[static_cast<size_t>(t * (kSteps - 1) + 0.5)];
                }
                const double doubt = byError ? grid.errors[cell] : grid.nearestM[cell];
                // Sure cells are written rather than blended, since `out` starts transparent and
                // nothing lies beneath.
                if (known && doubt <= fadeFrom) {
                    uint8_t* p = &out.pixels[cell * 4];
                    p[0] = colour.r;
                    p[1] = colour.g;
                    p[2] = colour.b;
                    p[3] = fullAlpha;
                    continue;
                }
                // Towards the limit the colour gives way to the hatching.
                const double share = known ? std::clamp((limit - doubt) / (limit - fadeFrom), 0.0, 1.0) : 0;
                // The hatch strengthens as the colour weakens, and it is drawn first so the colour
                // lies over it.
                if (share < 1 && onHatch(x, y, style.hatchSpacing))
                    out.blend(x, y, kHatch, kHatchOpacity * (1 - share));
                if (share > 0) out.blend(x, y, colour, style.opacity * share);
            }
        }
    });
    return out;
}

RgbaImage requirementLayer(const RequirementResult& result, const GridSpec& spec, const LayerStyle& style) {
    RgbaImage out(spec.columns, spec.rows, kWhite, 0);
    // Verdicts whose count differs from the grid's cells leave the picture fully transparent.
    if (result.cells.size() != spec.cellCount()) return out;
    for (int y = 0; y < spec.rows; ++y) {
        for (int x = 0; x < spec.columns; ++x) {
            switch (result.cells[static_cast<size_t>(y) * static_cast<size_t>(spec.columns) + static_cast<size_t>(x)]) {
            case CellVerdict::Pass: out.blend(x, y, kPass, style.opacity); break;
            case CellVerdict::Fail: out.blend(x, y, kFail, style.opacity); break;
            case CellVerdict::Unknown:
                if (onHatch(x, y, style.hatchSpacing)) out.blend(x, y, kHatch, kHatchOpacity);
                break;
            }
        }
    }
    return out;
}

}  // namespace nimbrela::survey
