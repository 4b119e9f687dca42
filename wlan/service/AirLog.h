#pragma once

// Every frame a source that hears the air itself (a capture replay, a
// monitor-mode interface) has heard, reduced to what tells who talks to whom
// and how much air it takes. Scan-only sources have none.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "wlan/MacAddress.h"

namespace nimbrela {

enum class AirFrameKind : uint8_t {
    Other,                 // a management frame of no interest here
    Control,               // ACK, RTS, CTS, Block Ack ...: air time only
    Beacon,                // ssid: the name it announces, unless hidden
    ProbeRequest,          // ssid: the SSID asked for (empty: any)
    ProbeResponse,         // ssid: the network's name, also for a hidden one
    AssociationRequest,    // also reassociation; ssid: the network joined
    Deauthentication,
    Disassociation,
    Data,                  // every data subtype but the QoS ones
    QosData,
};

struct AirFrame {
    int64_t replayUs = 0;  // capture time since the first packet, never decreasing
    MacAddress bssid;      // all zero when the frame names no BSS (control, WDS, a wildcard probe)
    MacAddress station;    // the client the frame is from or to; all zero when none
    uint32_t freqMhz = 0;  // where it was heard; 0 when the capture does not say
    uint32_t airtimeUs = 0;     // from the rate and length, else the Duration field
    uint32_t rateKbps = 0;      // 0 when the capture gives no rate
    uint32_t ssidOffset = 0;    // into AirLog::ssidBytes
    uint8_t ssidSize = 0;
    int8_t signalDbm = 0;       // valid when hasSignal
    bool hasSignal = false;
    AirFrameKind kind = AirFrameKind::Other;
    bool retry = false;         // the Retry bit: a frame sent again
    bool fromStation = false;   // the station sent it (its signal is the station's)
    bool hiddenSsid = false;    // a beacon whose SSID is empty or all zero bytes

    std::optional<int8_t> signal() const { return hasSignal ? std::optional<int8_t>(signalDbm) : std::nullopt; }
};

struct AirLog {
    std::vector<AirFrame> frames;    // in the order heard
    std::vector<uint8_t> ssidBytes;  // the SSIDs the frames carry

    std::span<const uint8_t> ssidOf(const AirFrame& f) const {
        if (f.ssidOffset > ssidBytes.size() || f.ssidSize > ssidBytes.size() - f.ssidOffset) return {};
        return std::span<const uint8_t>(ssidBytes).subspan(f.ssidOffset, f.ssidSize);
    }
};

}  // namespace nimbrela
