#pragma once

// How long a frame occupies the air, and the data rate it was sent at, from
// the rate its radiotap header gives (802.11-2020 TXTIME for DSSS, OFDM, HT,
// VHT and HE single-user frames; the preamble included).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "wlan/capture/RadioRate.h"

namespace nimbrela {

// Microseconds on the air for a PSDU of `psduBytes` (the 802.11 frame as the
// capture reports it); nullopt when the rate is unknown or not one of the
// standard's (an MCS out of range, a rate of 0).
std::optional<uint32_t> frameAirtimeUs(const RadioRate& rate, size_t psduBytes);

// The data rate in kbit/s; nullopt as above.
std::optional<uint32_t> dataRateKbps(const RadioRate& rate);

}  // namespace nimbrela
