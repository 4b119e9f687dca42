#pragma once

// The access points of the demo environment, as plain data: what each one is
// (band, channel, width, standard, security, the optional elements it sends)
// and how it behaves from scan to scan.

#include <cstdint>
#include <string_view>
#include <vector>

#include "wlan/service/Layouts.h"

namespace nimbrela::demo {

enum class Band : uint8_t { G24, G5, G6 };

// What the AP speaks; decides the rate and capability elements and the PHY type.
enum class Standard : uint8_t { B, G, A, N, AC, AX, BE };

enum class Security : uint8_t {
    Open,           // no privacy bit, no RSN
    Wep,            // privacy bit only
    Wpa,            // WPA vendor element (TKIP, PSK)
    WpaWpa2,        // WPA vendor element and RSN (PSK, CCMP)
    Wpa2Psk,        // RSN PSK, CCMP
    Wpa2PskTkip,    // RSN PSK, TKIP
    Wpa3Sae,        // RSN SAE, CCMP
    Wpa3SaeGcmp,    // RSN SAE, GCMP
    SaeTransition,  // RSN PSK then SAE
    Owe,            // RSN OWE
    Enterprise,     // RSN 802.1X
    EnterpriseFt,   // RSN 802.1X then FT-802.1X
    Enterprise192,  // RSN Suite B 192-bit, GCMP-256
};

// How the AP changes between scans.
enum class Motion : uint8_t {
    Steady,       // always heard
    Flaky,        // gone for a few scans in every cycle, then back
    FlakyReboot,  // as Flaky, and it comes back with its uptime restarted
    Edge,         // at the edge of range: heard in some scans only
    ChannelHop,   // moves between `channel` and `altChannel` now and then
    WidthChange,  // switches between `widthMhz` and `altWidthMhz` now and then
};

// Optional elements and capability bits.
namespace feature {
constexpr uint32_t kBssLoad = 1u << 0;
constexpr uint32_t kWmm = 1u << 1;
constexpr uint32_t kWps = 1u << 2;
constexpr uint32_t kRm = 1u << 3;              // RM Enabled Capabilities (802.11k)
constexpr uint32_t kBssTransition = 1u << 4;   // Extended Capabilities bit 19 (802.11v)
constexpr uint32_t kFt = 1u << 5;              // Mobility Domain (802.11r)
constexpr uint32_t kTwt = 1u << 6;             // TWT requester and responder bits
constexpr uint32_t kMultiLink = 1u << 7;       // Basic Multi-Link element (Wi-Fi 7)
constexpr uint32_t kBeamforming = 1u << 8;     // VHT SU/MU beamformer bits
constexpr uint32_t kLegacy160 = 1u << 9;       // 160 MHz as VHT width 2 (older encoding)
constexpr uint32_t kZeroedSsid = 1u << 10;     // hidden by zero bytes of the real length
constexpr uint32_t kOweTransition = 1u << 11;  // OWE transition element (open/OWE pair)
}  // namespace feature

// One nontransmitted BSS announced inside a Multiple BSSID element.
struct Profile {
    std::string_view ssid;       // bytes as sent
    bool hasSsidElement = true;  // false: the profile carries no SSID element
    uint8_t index = 1;           // Multiple BSSID-Index
};

struct ApSpec {
    std::string_view ssid;      // bytes as sent (UTF-8, CP932...); "" = hidden, length 0
    std::string_view ssidText;  // as the list shows it, when the bytes are not UTF-8
    layout::Mac bssid{};
    Band band = Band::G24;
    uint8_t channel = 1;     // primary channel
    uint16_t widthMhz = 20;  // 20, 40, 80, 160; 320 for Wi-Fi 7 on 6 GHz
    Standard standard = Standard::N;
    Security security = Security::Open;
    int8_t meanRssiDbm = -70;
    uint32_t features = 0;     // feature::k*
    uint8_t streams = 2;       // spatial streams of the capability elements
    int8_t bssColor = 0;       // HE: 1..63; -1 = colour disabled
    uint16_t stations = 0;     // BSS Load, with feature::kBssLoad
    uint8_t utilisation = 0;   // BSS Load, 0..255
    std::string_view country;  // Country element when not empty
    uint8_t countryFirstChannel = 1;
    uint8_t countryChannels = 13;
    int8_t powerDbm = 20;     // Country element's maximum transmit power
    std::string_view meshId;  // Mesh ID element when not empty
    Motion motion = Motion::Steady;
    uint8_t altChannel = 0;         // Motion::ChannelHop
    uint16_t altWidthMhz = 0;       // Motion::WidthChange
    uint8_t period = 10;            // scans in one cycle of the motion
    uint8_t maxBssidIndicator = 0;  // Multiple BSSID element when > 0
    std::vector<Profile> profiles;
    layout::Mac mldMac{};         // with feature::kMultiLink
    uint32_t uptimeMinutes = 60;  // uptime at the first scan
    uint16_t beaconTu = 100;
};

// The table, in the order the demo lists the APs.
const std::vector<ApSpec>& apTable();

}  // namespace nimbrela::demo
