#pragma once

// A small radiotap header reader: walks the presence words (extended words and
// namespaces included), honours each field's natural alignment, and picks out
// what a survey needs. Vendor namespaces are skipped by their skip length; an
// unknown field of the radiotap namespace ends the walk (its size is unknown),
// keeping what was read before it.

#include <cstdint>
#include <optional>
#include <span>

#include "wlan/capture/RadioRate.h"

namespace nimbrela {

struct RadiotapInfo {
    size_t headerLength = 0;          // the 802.11 frame starts here
    std::optional<uint32_t> freqMhz;  // Channel, else XChannel
    std::optional<int8_t> signalDbm;  // the first dBm antenna signal
    bool fcsAtEnd = false;            // the frame carries its 4-byte FCS
    bool badFcs = false;              // the receiver saw an FCS error
    RadioRate rate;                   // RadioPhy::Unknown when no rate field is present
};

// nullopt when the bytes are not a radiotap header (wrong version, length
// shorter than the header itself or longer than the packet).
std::optional<RadiotapInfo> parseRadiotap(std::span<const uint8_t> packet);

}  // namespace nimbrela
