#pragma once

// How an AP protects its network and which fast-roaming aids it offers.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "wlan/RoamingSupport.h"
#include "wlan/RsnElement.h"

namespace nimbrela {

// Text of one RSN element body: AKM text, then "(" + cipher + ")" when the
// body names a pairwise cipher. Only the first pairwise and AKM suites count.
std::string rsnText(std::span<const uint8_t> body);
// The same of the suites read from such a body.
std::string rsnText(const RsnSuites& suites);

// Names of RSN suites as engineers write them: "CCMP-128", "GCMP-256" ...;
// "PSK", "FT-SAE", "SAE-EXT-KEY", "Suite-B 192" ... A selector of another
// organisation or an unassigned type is shown as "OUI:type" ("00-50-F2:4").
std::string cipherSuiteName(uint32_t selector);
std::string akmSuiteName(uint32_t selector);
// "required", "capable", "off": the words of the JSON output.
const char* pmfName(Pmf pmf);

// The security text when no RSN element was seen: "WPA" for a WPA vendor
// element, else "WEP" when the privacy bit is set, else "Open".
std::string securityFallback(bool wpaElementSeen, bool privacyBit);
constexpr uint16_t kCapabilityPrivacy = 0x0010;

// "k", "v", "r" in that order for what applies; "-" when none.
std::string roamLetters(const RoamingSupport& roaming);

}  // namespace nimbrela
