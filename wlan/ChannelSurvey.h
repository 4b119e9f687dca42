#pragma once

// What the adapter measured on one channel (the kernel's survey data): how
// long it listened there and how much of that time the medium was busy, how
// long it received and sent, and the noise. The times are the driver's
// running counters in milliseconds, kept since the driver started or last
// reset them; a driver that keeps one of them not leaves it out.

#include <cstdint>
#include <optional>

namespace nimbrela {

struct ChannelSurvey {
    uint32_t freqMhz = 0;
    std::optional<int32_t> noiseDbm;
    std::optional<uint64_t> activeMs;  // the radio was on this channel
    std::optional<uint64_t> busyMs;    // of that, the medium was busy
    std::optional<uint64_t> rxMs;      // of that, the radio received
    std::optional<uint64_t> txMs;      // of that, the radio sent
    bool inUse = false;                // the channel the interface operates on

    bool operator==(const ChannelSurvey&) const = default;
};

}  // namespace nimbrela
