#pragma once

// Little-endian readers over a copied service buffer. Every read is
// bounds-checked: a read that would pass the end yields 0 or an empty text.

#include <cstddef>
#include <cstdint>
#include <span>
#include <optional>
#include <string>

#include "wlan/MacAddress.h"

namespace nimbrela {

using Bytes = std::span<const uint8_t>;

int32_t readLong(Bytes buf, size_t offset);                   // signed 32-bit
uint32_t readDword(Bytes buf, size_t offset);                 // unsigned 32-bit
uint16_t readWord(Bytes buf, size_t offset);                  // unsigned 16-bit
uint64_t readQword(Bytes buf, size_t offset);                 // unsigned 64-bit
double readQuad(Bytes buf, size_t offset);                    // unsigned 64-bit as a double
std::optional<MacAddress> readMac(Bytes buf, size_t offset);  // nullopt past the end
std::string macText(Bytes buf, size_t offset);                // "00:1D:73:0A:BB:C4", "" past the end
// SSID-style text: UTF-8 when valid, else Shift-JIS, else byte for byte;
// codes 0..31 become ".".
std::string ansiText(Bytes buf, size_t offset, size_t length);
// UTF-16 units up to the first zero unit or until fewer than two bytes remain.
std::string wideText(Bytes buf, size_t maxBytes);

}  // namespace nimbrela
