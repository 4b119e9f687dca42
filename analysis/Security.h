#pragma once

// How an AP protects its network and which fast-roaming aids it offers.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nimbrela {

// Text of one RSN element body: AKM text, then "(" + cipher + ")" when the
// body names a pairwise cipher. Only the first pairwise and AKM suites count.
std::string rsnText(std::span<const uint8_t> body);

// The security text when no RSN element was seen: "WPA" for a WPA vendor
// element, else "WEP" when the privacy bit is set, else "Open".
std::string securityFallback(bool wpaElementSeen, bool privacyBit);
constexpr uint16_t kCapabilityPrivacy = 0x0010;

// "k", "v", "r" in that order for what applies; "-" when none.
std::string roamLetters(bool rmEnabled, bool bssTransition, bool mobilityDomain);

}  // namespace nimbrela
