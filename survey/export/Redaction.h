#pragma once

// BSSIDs replaced for sharing: each by a salted hash of itself, shown as a
// locally administered unicast address, so that one BSSID stays one address
// within an export but cannot be looked up without the salt.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "wlan/MacAddress.h"

namespace nimbrela::survey {

std::array<uint8_t, 32> sha256(std::string_view bytes);

MacAddress redactedBssid(const MacAddress& bssid, std::string_view salt);

// 128 random bits as 32 hex digits, from the kernel's generator; nullopt
// when it gives none.
std::optional<std::string> randomSalt();

}  // namespace nimbrela::survey
