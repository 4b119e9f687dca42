#pragma once

// The information elements and fixed fields that a demo AP sends in a given
// state, built with the IE builder.

#include <cstdint>

#include "wlan/demo/DemoApTable.h"
#include "wlan/demo/DemoEnvironment.h"
#include "wlan/service/Layouts.h"

namespace nimbrela::demo {

Buffer buildIes(const ApSpec& ap, const ApState& state);
// usCapabilityInformation: ESS, privacy, short preamble and slot, spectrum
// management, radio measurement.
uint16_t capabilityOf(const ApSpec& ap, uint8_t channel);
// DOT11_PHY_TYPE of the standard.
uint32_t phyTypeOf(Standard standard);
// Supported rates in 500 kbit/s units, bit 7 for the basic rates.
std::vector<uint8_t> ratesOf(const ApSpec& ap);

}  // namespace nimbrela::demo
