#pragma once

// Little-endian numbers appended to a byte buffer, for the encoders (element
// bodies, pcapng blocks). Header-only, so the capture helper needs no library.

#include <cstdint>
#include <vector>

namespace nimbrela {

inline void appendLe16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void appendLe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace nimbrela
