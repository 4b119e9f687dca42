/*
 * Builds a legend's title, ticks written to one decimal, unknown label and, for an SNR map whose
 * noise was assumed, a note.
 */
#include "survey/maps/MapLegend.h"

#include "base/UiText.h"
#include "survey/report/NumberText.h"

namespace nimbrela::survey {

// Linear from high at step 0 to low at step `steps`: over a scale from −90 to −30 with 4 steps,
// step 1 is −45.
double legendValue(const ColourScale& scale, int step, int steps) {
    return scale.high - (scale.high - scale.low) * step / steps;
}

MapLegend mapLegend(MapKind kind, const ColourScale& scale, bool noiseAssumed) {
    MapLegend legend;
    legend.unit = mapUnit(kind);
    legend.title = std::string(mapKindLabel(kind)) + " (" + legend.unit + ")";
    for (int i = 0; i < MapLegend::kTicks; ++i) {
        const double value = legendValue(scale, i, MapLegend::kTicks - 1);
        legend.ticks.push_back({value, decimalText(value, 1), i, MapLegend::kTicks - 1});
    }
    legend.unknown = uiText("survey", "不明");
    if (kind == MapKind::Snr && noiseAssumed) legend.note = uiText("survey", "雑音 -95 dBm を仮定");
    return legend;
}

}  // namespace nimbrela::survey
