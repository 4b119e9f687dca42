#pragma once

// Requirement profiles: what a kind of use needs at every place (voice: a
// strong signal, a second AP to roam to, a clean channel), the map of where
// it is met, and the share of the surveyed area that meets it.

#include <string>
#include <vector>

#include "survey/maps/MapGrid.h"
#include "survey/maps/MapValues.h"

namespace nimbrela::survey {

struct Condition {
    MapKind kind = MapKind::Signal;
    bool atMost = false;  // false: value ≥ limit; true: value ≤ limit
    double limit = 0;

    bool holds(double value) const { return atMost ? value <= limit : value >= limit; }
};

struct RequirementProfile {
    std::string name;
    std::vector<Condition> conditions;
};

// "音声": signal ≥ −67 dBm, secondary ≥ −67 dBm, SNR ≥ 25 dB, overlap ≤ 2;
// "データ": signal ≥ −72 dBm.
const std::vector<RequirementProfile>& builtInProfiles();

enum class CellVerdict : uint8_t { Unknown, Pass, Fail };

struct RequirementResult {
    std::vector<CellVerdict> cells;  // as the grids' cells
    size_t knownCells = 0;
    size_t passingCells = 0;
    // Of the surveyed (known) area; 0 when nothing is known.
    double passShare() const {
        return knownCells ? static_cast<double>(passingCells) / static_cast<double>(knownCells) : 0;
    }
};

// `grids[i]` is the map of `profile.conditions[i].kind`, all on one raster. A
// cell passes when every condition holds there, and is unknown when any of
// its maps is.
RequirementResult evaluateRequirement(const RequirementProfile& profile, const std::vector<const MapGrid*>& grids);

}  // namespace nimbrela::survey
