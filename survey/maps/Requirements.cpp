/*
 * Holds the built-in requirement profiles and checks a profile cell by cell against maps on one
 * raster, counting known and passing cells.
 */
#include "survey/maps/Requirements.h"

#include "base/UiText.h"

namespace nimbrela::survey {

const std::vector<RequirementProfile>& builtInProfiles() {
    // Built once, on the first call, and shared after that.
    static const std::vector<RequirementProfile> profiles = {
        {uiText("survey", "音声"),
         {{MapKind::Signal, false, -67},
          {MapKind::Secondary, false, -67},
          {MapKind::Snr, false, 25},
          {MapKind::Overlap, true, 2}}},
        {uiText("survey", "データ"), {{MapKind::Signal, false, -72}}},
    };
    return profiles;
}

RequirementResult evaluateRequirement(const RequirementProfile& profile, const std::vector<const MapGrid*>& grids) {
    RequirementResult result;
    // A count or size mismatch yields an empty result: no cells, and a share of 0.
    if (grids.empty() || grids.size() != profile.conditions.size()) return result;
    const size_t cells = grids.front()->values.size();
    for (const MapGrid* g : grids) {
        if (g->values.size() != cells) return result;
    }
    result.cells.assign(cells, CellVerdict::Unknown);
    for (size_t cell = 0; cell < cells; ++cell) {
        bool known = true, pass = true;
        // Only an unknown map stops the loop. Example: signal known at −70 dBm but SNR unknown
        // gives Unknown, not Fail.
        for (size_t i = 0; i < grids.size() && known; ++i) {
            known = grids[i]->known(cell);
            if (known && !profile.conditions[i].holds(grids[i]->values[cell])) pass = false;
        }
        if (!known) continue;
        ++result.knownCells;
        if (pass) ++result.passingCells;
        result.cells[cell] = pass ? CellVerdict::Pass : CellVerdict::Fail;
    }
    return result;
}

}  // namespace nimbrela::survey
