#pragma once

// The radios (nontransmitted BSSs) that a Multiple BSSID element announces
// besides the one that sends it.

#include <span>
#include <string>
#include <vector>

#include "wlan/MacAddress.h"

namespace nimbrela {

struct AnnouncedBss {
    MacAddress bssid;
    std::string ssid;  // "" hidden, "(MBSSID)" when the profile names none
};

// The radios of one Multiple BSSID element body sent by `transmitter`, in
// profile order. A profile counts when it gives a BSSID index; the BSSID is
// the transmitter's with the low bits of its last octet counted on by the index.
std::vector<AnnouncedBss> announcedBsses(const MacAddress& transmitter, std::span<const uint8_t> body);

}  // namespace nimbrela
