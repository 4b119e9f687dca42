#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wlan/Band.h"
#include "wlan/ChannelSpan.h"
#include "wlan/ElementListCheck.h"
#include "wlan/MacAddress.h"
#include "wlan/RoamingSupport.h"
#include "wlan/RsnElement.h"
#include "wlan/SecurityClass.h"

namespace nimbrela {

// The AP's TSF timer: microseconds since it started, unsigned 64 bits.
using TsfDuration = std::chrono::duration<uint64_t, std::micro>;

// One access-point radio (BSS) of one scan result. Every field has its neutral
// value until the decoder fills it, so a record from a malformed entry is still
// safe to show.
struct ApEntry {
    std::string ssid;  // network name; "" when hidden (see ssidText)
    MacAddress bssid;
    Band band = Band::Unknown;
    int32_t channel = 0;                     // channel number, 0 with an unknown band
    std::string phy;                         // "11ax" ... or "?"
    std::optional<int32_t> rssiDbm;          // dBm; nullopt when the source measured no signal
    int32_t qualityPercent = 0;              // 0..100
    int32_t widthMhz = 0;                    // channel width in MHz
    int32_t bssColor = 0;                    // 1..63, -1 colour disabled, 0 none
    int32_t stationCount = -1;               // associated stations, -1 not reported
    int32_t channelUtilisationPercent = -1;  // channel utilisation %, -1 not reported
    SecurityClasses securityClasses;         // what the security stands for, for the filters
    RsnSuites rsnSuites;                     // every pairwise cipher and AKM, and PMF; empty without an RSN element
    bool rsnElement = false;                 // the AP sends an RSN element
    bool wpaElement = false;                 // the AP sends the WPA vendor element
    int32_t maxRateMbps = 0;                 // Mbit/s, 0 when no HT/VHT/HE capabilities
    std::string vendor;                      // maker of the OUI, "" when unknown
    int32_t beaconIntervalMs = 0;            // beacon interval in ms
    int32_t capabilityInfo = 0;              // capability information (16 bits)
    TsfDuration uptime{};                    // how long the AP has been up, by its TSF timer
    std::string country;                     // two letters, "" when none
    int32_t eirpDbm = 0;                     // dBm from the Country element, 0 when none
    RoamingSupport roaming;                  // 802.11k/v/r
    std::string meshId;                      // "" when none
    // The primary and centre channels its elements name; none for a record not read from elements.
    std::optional<ChannelSpan> channelSpan;
    std::string ieCap;                       // capability summary of the IEs
    bool connected = false;                  // the adapter is associated with this BSS
    // The AP MLD address of a Wi-Fi 7 radio: radios with the same one are links of one device.
    std::optional<MacAddress> mldAddress;
    // How long before the list was read the AP was last heard; none when the source does not say.
    std::optional<std::chrono::milliseconds> lastSeen;
    // Whether the IEs ended with bytes that form no element, or held an element of a wrong length.
    ElementListCheck elementCheck;

    bool operator==(const ApEntry&) const = default;
};

}  // namespace nimbrela
