#pragma once

// Element and extension IDs of the 802.11 information elements the program
// reads and the demo environment writes.

#include <cstdint>

namespace nimbrela::eid {

constexpr uint8_t kSsid = 0;
constexpr uint8_t kSupportedRates = 1;
constexpr uint8_t kDsParameter = 3;
constexpr uint8_t kCountry = 7;
constexpr uint8_t kBssLoad = 11;
constexpr uint8_t kHtCapabilities = 45;
constexpr uint8_t kRsn = 48;
constexpr uint8_t kExtendedRates = 50;
constexpr uint8_t kMobilityDomain = 54;
constexpr uint8_t kHtOperation = 61;
constexpr uint8_t kRmEnabledCapabilities = 70;
constexpr uint8_t kMultipleBssid = 71;
constexpr uint8_t kNontxBssidCapability = 83;
constexpr uint8_t kMultipleBssidIndex = 85;
constexpr uint8_t kMeshId = 114;
constexpr uint8_t kExtendedCapabilities = 127;
constexpr uint8_t kVhtCapabilities = 191;
constexpr uint8_t kVhtOperation = 192;
constexpr uint8_t kVendorSpecific = 221;
constexpr uint8_t kExtension = 255;
// Extension IDs (after element ID 255)
constexpr uint8_t kExtHeCapabilities = 35;
constexpr uint8_t kExtHeOperation = 36;
constexpr uint8_t kExtHe6GhzBandCapabilities = 59;
constexpr uint8_t kExtEhtOperation = 106;
constexpr uint8_t kExtMultiLink = 107;  // Basic Multi-Link (802.11be)
constexpr uint8_t kExtEhtCapabilities = 108;
// Subelement of the Multiple BSSID element
constexpr uint8_t kSubNontxProfile = 0;

}  // namespace nimbrela::eid
