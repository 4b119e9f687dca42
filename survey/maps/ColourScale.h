#pragma once

// The colours of a map: a fixed scale from a low to a high value (adjustable,
// so two maps or two surveys compare at a glance), red where the value is bad
// through yellow to green where it is good.

#include "survey/maps/MapValues.h"
#include "base/Rgb.h"

namespace nimbrela::survey {

struct ColourScale {
    double low = -90;
    double high = -30;
    bool lowIsGood = false;  // overlap: fewer APs on the channel is better

    Rgb colourOf(double value) const;
    // 0 at `low`, 1 at `high`, clamped.
    double position(double value) const;
};

ColourScale defaultScale(MapKind kind);

}  // namespace nimbrela::survey
