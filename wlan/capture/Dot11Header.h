#pragma once

// The MAC header of any 802.11 frame: type, flags, Duration and the addresses
// the frame carries, and where its body starts.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace nimbrela {

struct Dot11Header {
    enum class Type : uint8_t { Management = 0, Control = 1, Data = 2, Extension = 3 };
    Type type = Type::Management;
    uint8_t subtype = 0;
    bool toDs = false;
    bool fromDs = false;
    bool retry = false;
    uint16_t durationField = 0;  // Duration/ID as sent: a duration in us when bit 15 is clear
    std::array<uint8_t, 6> addr1{};
    std::array<uint8_t, 6> addr2{};  // all zero when the frame has none (ACK, CTS)
    std::array<uint8_t, 6> addr3{};  // all zero when the frame has none (control frames)
    bool hasAddr2 = false;
    bool hasAddr3 = false;
    std::span<const uint8_t> body;  // after the header (QoS Control and HT Control included in the header)
};

// nullopt when the bytes are shorter than the header their frame control
// announces, or the protocol version is not 0.
std::optional<Dot11Header> parseDot11Header(std::span<const uint8_t> frame);

}  // namespace nimbrela
