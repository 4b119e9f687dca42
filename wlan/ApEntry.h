#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wlan/Band.h"
#include "wlan/ElementListCheck.h"
#include "wlan/MacAddress.h"
#include "wlan/RsnElement.h"
#include "wlan/SecurityClass.h"

namespace nimbrela {

// One access-point radio (BSS) of one scan result. Every field has its neutral
// value until the decoder fills it, so a record from a malformed entry is still
// safe to show.
struct ApEntry {
    std::string ssid;  // network name; "(ステルス)" when hidden
    MacAddress bssid;
    Band band = Band::Unknown;
    int32_t ch = 0;               // channel number, 0 with an unknown band
    std::string phy;              // "11ax" ... or "?"
    std::optional<int32_t> rssi;  // dBm; nullopt when the source measured no signal
    int32_t quality = 0;          // 0..100
    int32_t width = 0;            // channel width in MHz
    int32_t bssColor = 0;         // 1..63, -1 colour disabled, 0 none
    int32_t staCount = -1;        // associated stations, -1 not reported
    int32_t chUtil = -1;          // channel utilisation %, -1 not reported
    std::string sec;              // security text
    SecurityClasses secClasses;   // what the security text stands for, for the filters
    RsnSuites rsn;                // every pairwise cipher and AKM, and PMF; empty without an RSN element
    int32_t maxRate = 0;          // Mbit/s, 0 when no HT/VHT/HE capabilities
    std::string vendor;           // maker of the OUI, "" when unknown
    int32_t beacon = 0;           // beacon interval in ms
    int32_t capInfo = 0;          // capability information (16 bits)
    std::string uptime;           // "d:hh:mm"
    std::string country;          // two letters, "" when none
    int32_t eirp = 0;             // dBm from the Country element, 0 when none
    std::string roam;             // 802.11k/v/r letters, "-" when none
    std::string meshId;           // "" when none
    std::string chSpan;           // "36(P)+40", "36~48 P40" ...
    std::string ieCap;            // capability summary of the IEs
    bool connected = false;       // the adapter is associated with this BSS
    // The AP MLD address of a Wi-Fi 7 radio: radios with the same one are links of one device.
    std::optional<MacAddress> mldAddress;
    // How long before the list was read the AP was last heard; none when the source does not say.
    std::optional<std::chrono::milliseconds> lastSeen;
    // Whether the IEs ended with bytes that form no element, or held an element of a wrong length.
    ElementListCheck elementCheck;

    bool operator==(const ApEntry&) const = default;
};

}  // namespace nimbrela
