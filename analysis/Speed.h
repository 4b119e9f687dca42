#pragma once

// Rates: the highest rate an AP's capability elements announce, and the
// throughput a station can expect from the signal.

#include <cstdint>
#include <string_view>

#include "analysis/EntryElements.h"

namespace nimbrela {

// Mbit/s of the EHT, else HE, else VHT, else HT capabilities at `width` MHz; 0 without any.
int32_t maxRate(const EntryElements& elements, int32_t width);

// Estimated Mbit/s at `rssi` dBm over `width` MHz for a station with `nss` streams; 0 when nothing gets through.
int32_t estimateSpeed(int32_t rssi, int32_t width, std::string_view phy, int32_t nss);

}  // namespace nimbrela
