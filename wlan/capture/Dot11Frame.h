#pragma once

// Beacons and probe responses out of raw 802.11 frames.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace nimbrela {

struct BeaconFrame {
    std::array<uint8_t, 6> bssid{};
    bool probeResponse = false;
    uint64_t tsfUs = 0;
    uint16_t beaconIntervalTu = 0;
    uint16_t capability = 0;
    std::span<const uint8_t> ies;  // inside the frame that was parsed
};

// nullopt for anything but a whole beacon or probe response header (the fixed
// fields included). The IEs are everything after the fixed fields, trailing
// bytes included: the element walk decides what is whole.
std::optional<BeaconFrame> parseBeaconFrame(std::span<const uint8_t> frame);

}  // namespace nimbrela
