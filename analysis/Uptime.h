#pragma once

// The AP's uptime from its TSF timer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nimbrela {

// "days:hh:mm" of a TSF value in microseconds; seconds are dropped.
std::string uptimeText(double microseconds);
// The same for the unsigned 64-bit little-endian TSF at `offset` of a copied
// buffer (0 when it lies past the end).
std::string uptimeText(std::span<const uint8_t> copy, size_t offset);

}  // namespace nimbrela
