#pragma once

// Which classes of protection an AP offers, from the elements that announce it.

#include <cstdint>
#include <optional>
#include <span>

#include "wlan/SecurityClass.h"

namespace nimbrela {

// From the last RSN element's body (every AKM suite it lists counts), the WPA
// vendor element and the privacy bit. OWE needs no credentials: it counts as
// open. A body too short for its AKM list offers WPA2, as the security text says.
SecurityClasses securityClassesOf(std::optional<std::span<const uint8_t>> rsnBody, bool wpaElement, bool privacyBit);

}  // namespace nimbrela
