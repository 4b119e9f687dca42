#pragma once

// The pcapng stream the capture helper writes: a section header, one
// interface (radiotap frames, microsecond timestamps, the default), then one
// enhanced packet block per frame, little-endian as the machine that reads
// it. Plain C++, so the helper stays small.

#include <cstdint>
#include <span>
#include <vector>

namespace nimbrela {

inline constexpr uint16_t kLinkTypeRadiotap = 127;

// The section header and interface description blocks.
std::vector<uint8_t> pcapngStreamHeader(uint16_t linkType, uint32_t snapLength);
// One enhanced packet block appended to `out`; `packet` cut at the snap length
// the caller chose, `wireLength` its length as received.
void appendPcapngPacket(std::vector<uint8_t>& out, uint64_t timeUs, std::span<const uint8_t> packet,
                        uint32_t wireLength);

}  // namespace nimbrela
