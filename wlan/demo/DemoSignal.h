#pragma once

// How strongly the demo adapter hears an AP at a place on the demo floor:
// log-distance path loss from the AP's site, a loss for every wall crossed
// and every floor between, and shadowing that varies smoothly over the floor
// (a few dB, the same at the same place for the same seed).

#include <cstddef>
#include <cstdint>

#include "floor/PlanPoint.h"

namespace nimbrela::demo {

// The weakest signal the demo adapter still decodes.
inline constexpr int32_t kSensitivityDbm = -92;

// The mean signal of AP row `apIndex` at `at`, before scan-to-scan variation.
double modelRssiDbm(size_t apIndex, uint8_t channel, PlanPoint at, uint64_t seed);

// Loss of the walls the straight line from `from` to `to` crosses, at a frequency.
double wallLossDb(PlanPoint from, PlanPoint to, uint32_t frequencyMhz);

}  // namespace nimbrela::demo
