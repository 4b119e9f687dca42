#pragma once

// Any 802.11 frame as an air frame: who it is between (BSS and client), what
// kind it is, whether it was sent again, the SSID it names, and how long it
// took on the air.

#include <cstddef>
#include <optional>
#include <span>

#include "wlan/capture/RadioRate.h"
#include "wlan/service/AirLog.h"

namespace nimbrela {

// What the receiver says of a frame (its radiotap header, or nothing).
struct HeardRadio {
    uint32_t freqMhz = 0;
    std::optional<int8_t> signalDbm;
    RadioRate rate;
};

// `frame` is the 802.11 frame without its FCS; `airBytes` its length on the air
// as the capture reports it. A SSID the frame carries is appended to
// log.ssidBytes. nullopt when the bytes hold no whole MAC header.
std::optional<AirFrame> decodeAirFrame(std::span<const uint8_t> frame, size_t airBytes, const HeardRadio& radio,
                                       AirLog& log);

}  // namespace nimbrela
