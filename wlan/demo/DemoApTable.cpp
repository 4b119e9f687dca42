/*
 * Builds the fixed list of access points a demo survey shows, one ApSpec per BSS, in band order
 * 2.4, 5 then 6 GHz. Each row is written with designated initializers, which C++ requires in
 * ApSpec's member order, so a row's fields cannot be reordered. Radios of one device share the
 * leading BSSID octets and the same uptime, so their rows line up across bands. The table is built
 * once and handed out by reference.
 */
#include "wlan/demo/DemoApTable.h"

// A small office building in Tokyo: the company's own network on three
// ceiling APs (each with 2.4, 5 and 6 GHz radios, so their BSSIDs differ only
// in the last octet), home routers of the flats next door, a café, a
// printer that still speaks WEP, a phone hotspot, a mesh backhaul, a Wi-Fi 7
// router, and a few weak radios at the edge of range.

// Each row names only what sets its AP apart; the other members keep their
// defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace nimbrela::demo {

using namespace std::string_view_literals;
using namespace feature;

namespace {

// The feature bits every office AP row starts from. Some 5 GHz office rows OR in kBeamforming, and
// one also adds kLegacy160.
constexpr uint32_t kOffice = kBssLoad | kWmm | kRm | kBssTransition | kFt | kTwt;
// Used by the home router's 2.4 and 5 GHz rows and by one other 5 GHz router. The 6 GHz radio of
// that home router uses kWmm alone.
constexpr uint32_t kHome = kWmm | kWps;

// "会議室-2F" and "ﾃﾞﾓ_AP" as Japanese APs of the Shift-JIS era send them (CP932).
constexpr std::string_view kSjisMeetingRoom =
    "\x89\xEF"
    "\x8B\x63"
    "\x8E\xBA"
    "-2F"sv;
// The name's raw bytes go into .ssid, while the row's .ssidText carries the text to show. The sv
// suffix takes the length from the literal rather than from a terminator.
constexpr std::string_view kSjisHalfWidthDemo =
    "\xC3\xDE\xD3"
    "_AP"sv;

// The rows are laid out by hand, one AP to a block.
// clang-format off
std::vector<ApSpec> buildTable() {
    // Rows are appended in the order written: all 2.4 GHz, then 5 GHz, then 6 GHz.
    std::vector<ApSpec> t;
    // --- 2.4 GHz -------------------------------------------------------------
    t.push_back({.ssid = "Nimbrela-Office", .bssid = {0x24, 0xDE, 0xC6, 0x11, 0x22, 0x30},
                 .band = Band::G24, .channel = 1, .widthMhz = 20, .standard = Standard::AX,
                 .security = Security::EnterpriseFt, .meanRssiDbm = -58, .features = kOffice,
                 .bssColor = 12, .stations = 8, .utilisation = 140, .country = "JP",
                 .countryFirstChannel = 1, .countryChannels = 13, .powerDbm = 20,
                 .uptimeMinutes = 12 * 1440 + 7 * 60 + 41});
    // The guest BSS on the first office AP's 2.4 GHz radio. The BSSID ending ...30 becomes ...31,
    // while channel, BSS colour, utilisation and uptime match and security is Open. The uptime is
    // 12*1440 + 7*60 + 41 = 17741 minutes.
    t.push_back({.ssid = "Nimbrela-Guest", .bssid = {0x24, 0xDE, 0xC6, 0x11, 0x22, 0x31},
                 .band = Band::G24, .channel = 1, .widthMhz = 20, .standard = Standard::AX,
                 .security = Security::Open, .meanRssiDbm = -58, .features = kBssLoad | kWmm | kOweTransition,
                 .bssColor = 12, .stations = 3, .utilisation = 140,
                 .uptimeMinutes = 12 * 1440 + 7 * 60 + 41});
    // The third BSS of that radio, ...32, with an empty SSID and Owe security. Both it and the
    // open guest row carry kOweTransition.
    t.push_back({.ssid = "", .bssid = {0x24, 0xDE, 0xC6, 0x11, 0x22, 0x32},
                 .band = Band::G24, .channel = 1, .widthMhz = 20, .standard = Standard::AX,
                 .security = Security::Owe, .meanRssiDbm = -59, .features = kWmm | kOweTransition,
                 .bssColor = 12, .uptimeMinutes = 12 * 1440 + 7 * 60 + 41});
    // The second office AP on channel 6 with BSS colour 33. It leaves countryFirstChannel,
    // countryChannels and powerDbm at ApSpec's defaults. Its uptime is two minutes short of the
    // first AP's.
    t.push_back({.ssid = "Nimbrela-Office", .bssid = {0x24, 0xDE, 0xC6, 0x55, 0x66, 0x70},
                 .band = Band::G24, .channel = 6, .widthMhz = 20, .standard = Standard::AX,
                 .security = Security::EnterpriseFt, .meanRssiDbm = -67, .features = kOffice,
                 .bssColor = 33, .stations = 11, .utilisation = 170, .country = "JP",
                 .uptimeMinutes = 12 * 1440 + 7 * 60 + 39});
    // The third office AP on channel 11, the weakest of the three at -74 dBm. Its uptime of 3*1440
    // + 2*60 + 5 = 4445 minutes is far below the other two.
    t.push_back({.ssid = "Nimbrela-Office", .bssid = {0x24, 0xDE, 0xC6, 0x99, 0xAA, 0xB0},
                 .band = Band::G24, .channel = 11, .widthMhz = 20, .standard = Standard::AX,
                 .security = Security::EnterpriseFt, .meanRssiDbm = -74, .features = kOffice,
                 .bssColor = 47, .stations = 5, .utilisation = 90, .country = "JP",
                 .uptimeMinutes = 3 * 1440 + 2 * 60 + 5});
    // A home router's 2.4 GHz radio at 40 MHz. Its 5 and 6 GHz radios follow as ...CD:18 and
    // ...CD:1C, and all three are up 41*1440 + 13*60 + 2 = 59822 minutes.
    t.push_back({.ssid = "Buffalo-G-CD10", .bssid = {0x10, 0x6F, 0x3F, 0xAB, 0xCD, 0x10},
                 .band = Band::G24, .channel = 6, .widthMhz = 40, .standard = Standard::N,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -63, .features = kHome,
                 .uptimeMinutes = 41 * 1440 + 13 * 60 + 2});
    // The only row with Standard::G and Security::Wpa, flaky with period 9. Its uptime of 400*1440
    // + 1 = 576001 minutes is second only to the 802.11a row on 5 GHz.
    t.push_back({.ssid = "BUFFALO-123456", .bssid = {0x00, 0x1D, 0x73, 0x12, 0x34, 0x56},
                 .band = Band::G24, .channel = 11, .widthMhz = 20, .standard = Standard::G,
                 .security = Security::Wpa, .meanRssiDbm = -80, .motion = Motion::Flaky, .period = 9,
                 .uptimeMinutes = 400 * 1440 + 1});
    // WPA2 with TKIP and three streams. Its 5 GHz twin ...01:03 shares the uptime 95*1440 + 22*60
    // + 48 = 138168 minutes.
    t.push_back({.ssid = "aterm-a10b2c-g", .bssid = {0x00, 0x60, 0xB9, 0xAA, 0x01, 0x02},
                 .band = Band::G24, .channel = 1, .widthMhz = 40, .standard = Standard::N,
                 .security = Security::Wpa2PskTkip, .meanRssiDbm = -71, .features = kWps, .streams = 3,
                 .uptimeMinutes = 95 * 1440 + 22 * 60 + 48});
    // One of only two rows that set .ssidText. .ssid holds the encoded bytes as sent, and
    // .ssidText holds the same name as text.
    t.push_back({.ssid = kSjisMeetingRoom, .ssidText = "会議室-2F", .bssid = {0x00, 0xA0, 0xDE, 0x77, 0x88, 0x99},
                 .band = Band::G24, .channel = 6, .widthMhz = 20, .standard = Standard::N,
                 .security = Security::WpaWpa2, .meanRssiDbm = -69, .features = kWmm | kRm,
                 .country = "JP", .uptimeMinutes = 230 * 1440});
    // The half-width name on 40 MHz at channel 11 with a single stream.
    t.push_back({.ssid = kSjisHalfWidthDemo, .ssidText = "ﾃﾞﾓ_AP", .bssid = {0xAC, 0x44, 0xF2, 0x01, 0x23, 0x45},
                 .band = Band::G24, .channel = 11, .widthMhz = 40, .standard = Standard::N,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -77, .features = kWmm, .streams = 1,
                 .uptimeMinutes = 7 * 1440 + 3 * 60});
    // Channel 3 is the only 2.4 GHz channel here outside 1, 6 and 11. This is also the only
    // Standard::B row and the only one with Wep.
    t.push_back({.ssid = "PRINTER-0042", .bssid = {0x00, 0x14, 0x6C, 0x00, 0x00, 0x42},
                 .band = Band::G24, .channel = 3, .widthMhz = 20, .standard = Standard::B,
                 .security = Security::Wep, .meanRssiDbm = -83, .motion = Motion::Flaky, .period = 7,
                 .uptimeMinutes = 2 * 1440 + 30});
    // The busiest row: 27 stations and utilisation 200 are the highest of either in the table.
    t.push_back({.ssid = "FREE_WIFI_TOKYO", .bssid = {0x00, 0x00, 0x0C, 0x5A, 0x6B, 0x7C},
                 .band = Band::G24, .channel = 11, .widthMhz = 20, .standard = Standard::N,
                 .security = Security::Open, .meanRssiDbm = -76, .features = kBssLoad | kWmm,
                 .stations = 27, .utilisation = 200, .country = "JP", .uptimeMinutes = 18 * 1440 + 4 * 60});
    // Motion::ChannelHop between channel 1 and altChannel 6 with period 8, up only 540 minutes.
    t.push_back({.ssid = "Tenda_102030", .bssid = {0xC8, 0x3A, 0x35, 0x10, 0x20, 0x30},
                 .band = Band::G24, .channel = 1, .widthMhz = 20, .standard = Standard::N,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -79, .features = kWps,
                 .motion = Motion::ChannelHop, .altChannel = 6, .period = 8, .uptimeMinutes = 9 * 60});
    // Motion::FlakyReboot, with the table's smallest uptime of 12 minutes.
    t.push_back({.ssid = "Taro's iPhone", .bssid = {0xDA, 0xA1, 0x19, 0x3C, 0x4D, 0x5E},
                 .band = Band::G24, .channel = 6, .widthMhz = 20, .standard = Standard::N,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -66, .features = kWmm,
                 .motion = Motion::FlakyReboot, .period = 11, .uptimeMinutes = 12});
    // The 2.4 GHz link of a Wi-Fi 7 device whose 5 and 6 GHz links follow as ...80:98 and
    // ...80:9C. All three share this mldMac, which differs from this BSSID only by the 0x02 bit of
    // the first octet. The uptime is 5*1440 + 11*60 + 9 = 7869 minutes.
    t.push_back({.ssid = "Nimbrela-7", .bssid = {0x00, 0x09, 0x5B, 0x70, 0x80, 0x90},
                 .band = Band::G24, .channel = 6, .widthMhz = 20, .standard = Standard::BE,
                 .security = Security::Wpa3SaeGcmp, .meanRssiDbm = -61,
                 .features = kWmm | kTwt | kMultiLink | kBssTransition | kRm, .bssColor = 7,
                 .mldMac = {0x02, 0x09, 0x5B, 0x70, 0x80, 0x90}, .uptimeMinutes = 5 * 1440 + 11 * 60 + 9});
    // The weakest signal in the table, -88 dBm, with one stream and Motion::Edge.
    t.push_back({.ssid = "raspi-cam", .bssid = {0xB8, 0x27, 0xEB, 0xAA, 0xBB, 0xCC},
                 .band = Band::G24, .channel = 11, .widthMhz = 20, .standard = Standard::N,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -88, .streams = 1, .motion = Motion::Edge,
                 .uptimeMinutes = 33 * 60});
    // WMM and WPS on channel 1 at -82 dBm, up 19*1440 + 40 = 27400 minutes.
    t.push_back({.ssid = "elecom2g-5a7b3c", .bssid = {0xBC, 0x5C, 0x4C, 0x5A, 0x7B, 0x3C},
                 .band = Band::G24, .channel = 1, .widthMhz = 20, .standard = Standard::N,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -82, .features = kWmm | kWps,
                 .uptimeMinutes = 19 * 1440 + 40});
    // --- 5 GHz ---------------------------------------------------------------
    t.push_back({.ssid = "Nimbrela-Office", .bssid = {0x24, 0xDE, 0xC6, 0x11, 0x22, 0x38},
                 .band = Band::G5, .channel = 36, .widthMhz = 80, .standard = Standard::AX,
                 .security = Security::EnterpriseFt, .meanRssiDbm = -55, .features = kOffice | kBeamforming,
                 .bssColor = 12, .stations = 14, .utilisation = 90, .country = "JP",
                 .countryFirstChannel = 36, .countryChannels = 8, .powerDbm = 23,
                 .uptimeMinutes = 12 * 1440 + 7 * 60 + 41});
    // The 5 GHz guest BSS, ...39, beside the office ...38 on channel 36. It has the same uptime as
    // every radio of the first office AP.
    t.push_back({.ssid = "Nimbrela-Guest", .bssid = {0x24, 0xDE, 0xC6, 0x11, 0x22, 0x39},
                 .band = Band::G5, .channel = 36, .widthMhz = 80, .standard = Standard::AX,
                 .security = Security::Open, .meanRssiDbm = -56, .features = kBssLoad | kWmm | kOweTransition,
                 .bssColor = 12, .stations = 2, .utilisation = 90, .uptimeMinutes = 12 * 1440 + 7 * 60 + 41});
    // The 5 GHz counterpart ...3A of the empty-SSID Owe BSS on 2.4 GHz.
    t.push_back({.ssid = "", .bssid = {0x24, 0xDE, 0xC6, 0x11, 0x22, 0x3A},
                 .band = Band::G5, .channel = 36, .widthMhz = 80, .standard = Standard::AX,
                 .security = Security::Owe, .meanRssiDbm = -56, .features = kWmm | kOweTransition,
                 .bssColor = 12, .uptimeMinutes = 12 * 1440 + 7 * 60 + 41});
    // The second office AP's 5 GHz radio and the only 5 GHz AX row at 160 MHz. It is also the only
    // row with kLegacy160, and has four streams, 30 dBm and 12 country channels from 100.
    t.push_back({.ssid = "Nimbrela-Office", .bssid = {0x24, 0xDE, 0xC6, 0x55, 0x66, 0x78},
                 .band = Band::G5, .channel = 100, .widthMhz = 160, .standard = Standard::AX,
                 .security = Security::EnterpriseFt, .meanRssiDbm = -64,
                 .features = kOffice | kBeamforming | kLegacy160, .streams = 4, .bssColor = 33, .stations = 21,
                 .utilisation = 60, .country = "JP", .countryFirstChannel = 100, .countryChannels = 12,
                 .powerDbm = 30, .uptimeMinutes = 12 * 1440 + 7 * 60 + 39});
    // Motion::WidthChange between 80 MHz and altWidthMhz 40 with period 14. Its country range
    // starts at 52 with 4 channels.
    t.push_back({.ssid = "Nimbrela-Office", .bssid = {0x24, 0xDE, 0xC6, 0x99, 0xAA, 0xB8},
                 .band = Band::G5, .channel = 52, .widthMhz = 80, .standard = Standard::AX,
                 .security = Security::EnterpriseFt, .meanRssiDbm = -70, .features = kOffice,
                 .bssColor = 47, .stations = 6, .utilisation = 40, .country = "JP",
                 .countryFirstChannel = 52, .countryChannels = 4, .powerDbm = 23,
                 .motion = Motion::WidthChange, .altWidthMhz = 40, .period = 14,
                 .uptimeMinutes = 3 * 1440 + 2 * 60 + 5});
    // The home router's 5 GHz radio ...CD:18: AC, three streams and kHome, matching its 2.4 GHz
    // row's uptime.
    t.push_back({.ssid = "Buffalo-A-CD18", .bssid = {0x10, 0x6F, 0x3F, 0xAB, 0xCD, 0x18},
                 .band = Band::G5, .channel = 44, .widthMhz = 80, .standard = Standard::AC,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -66, .features = kHome, .streams = 3,
                 .uptimeMinutes = 41 * 1440 + 13 * 60 + 2});
    // The 5 GHz twin of ...01:02, here with SaeTransition security and beamforming added to WPS.
    t.push_back({.ssid = "aterm-a10b2c-a", .bssid = {0x00, 0x60, 0xB9, 0xAA, 0x01, 0x03},
                 .band = Band::G5, .channel = 40, .widthMhz = 80, .standard = Standard::AC,
                 .security = Security::SaeTransition, .meanRssiDbm = -72, .features = kWps | kBeamforming,
                 .streams = 3, .uptimeMinutes = 95 * 1440 + 22 * 60 + 48});
    // The SSID is written directly as non-ASCII text rather than as encoded bytes, and no
    // .ssidText is set. The country range starts at 36 with 4 channels while the AP sits on 48.
    t.push_back({.ssid = "カフェ・ネコ", .bssid = {0x24, 0xA4, 0x3C, 0x10, 0x20, 0x30},
                 .band = Band::G5, .channel = 48, .widthMhz = 40, .standard = Standard::AC,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -74, .features = kBssLoad | kWmm,
                 .stations = 9, .utilisation = 128, .country = "JP", .countryFirstChannel = 36,
                 .countryChannels = 4, .powerDbm = 20, .uptimeMinutes = 61 * 1440 + 8 * 60});
    // Motion::ChannelHop between channel 100 and altChannel 116 with period 12, at 80 MHz.
    t.push_back({.ssid = "UBNT-Lab", .bssid = {0x78, 0x8A, 0x20, 0x12, 0x34, 0x56},
                 .band = Band::G5, .channel = 100, .widthMhz = 80, .standard = Standard::AC,
                 .security = Security::Wpa3Sae, .meanRssiDbm = -73, .features = kWmm | kBeamforming,
                 .motion = Motion::ChannelHop, .altChannel = 116, .period = 12, .uptimeMinutes = 20 * 1440});
    // Sets stations to 0 explicitly beside kBssLoad. The next row ...34:51 sits on the same
    // channel 60 and shares the uptime 150*1440 + 6*60 = 216360 minutes.
    t.push_back({.ssid = "eduroam", .bssid = {0x00, 0x00, 0x0C, 0x12, 0x34, 0x50},
                 .band = Band::G5, .channel = 60, .widthMhz = 80, .standard = Standard::AC,
                 .security = Security::Enterprise, .meanRssiDbm = -75,
                 .features = kBssLoad | kWmm | kRm | kBssTransition, .stations = 0, .utilisation = 12,
                 .country = "JP", .countryFirstChannel = 52, .countryChannels = 4, .powerDbm = 23,
                 .uptimeMinutes = 150 * 1440 + 6 * 60});
    // The only row with Enterprise192 security.
    t.push_back({.ssid = "Nimbrela-Secure", .bssid = {0x00, 0x00, 0x0C, 0x12, 0x34, 0x51},
                 .band = Band::G5, .channel = 60, .widthMhz = 80, .standard = Standard::AC,
                 .security = Security::Enterprise192, .meanRssiDbm = -75, .features = kWmm,
                 .uptimeMinutes = 150 * 1440 + 6 * 60});
    // The only Standard::A row and the longest uptime, 700*1440 + 5 = 1008005 minutes. It is flaky
    // with period 6.
    t.push_back({.ssid = "NETGEAR-5G-old", .bssid = {0x00, 0x09, 0x5B, 0x01, 0x02, 0x03},
                 .band = Band::G5, .channel = 64, .widthMhz = 20, .standard = Standard::A,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -84, .motion = Motion::Flaky, .period = 6,
                 .uptimeMinutes = 700 * 1440 + 5});
    // bssColor -1, as in its 6 GHz twin ...43:6D, while every other row that sets a colour uses 1
    // to 63. The uptime is 14*1440 + 23*60 + 59 = 21599 minutes.
    t.push_back({.ssid = "UniFi-Home", .bssid = {0xFC, 0xEC, 0xDA, 0x21, 0x43, 0x65},
                 .band = Band::G5, .channel = 132, .widthMhz = 80, .standard = Standard::AX,
                 .security = Security::Wpa3Sae, .meanRssiDbm = -68, .features = kWmm | kTwt | kBssTransition,
                 .bssColor = -1, .uptimeMinutes = 14 * 1440 + 23 * 60 + 59});
    // An empty SSID with meshId set, a US country range of 5 channels from 149 at 30 dBm, and
    // beaconTu 200. This row and the next are the only two that change the beacon interval.
    t.push_back({.ssid = "", .bssid = {0x00, 0x11, 0x32, 0xAB, 0x00, 0x01},
                 .band = Band::G5, .channel = 149, .widthMhz = 80, .standard = Standard::AC,
                 .security = Security::Wpa3Sae, .meanRssiDbm = -70, .features = kWmm,
                 .country = "US", .countryFirstChannel = 149, .countryChannels = 5, .powerDbm = 30,
                 .meshId = "Nimbrela-Mesh", .uptimeMinutes = 3 * 60 + 17, .beaconTu = 200});
    // The second mesh node ...00:02 on the same channel and beacon interval, with a non-ASCII mesh
    // ID. It is weaker at -82 dBm, flaky with period 10, and up 196 minutes against its peer's
    // 197.
    t.push_back({.ssid = "", .bssid = {0x00, 0x11, 0x32, 0xAB, 0x00, 0x02},
                 .band = Band::G5, .channel = 149, .widthMhz = 80, .standard = Standard::AC,
                 .security = Security::Wpa3Sae, .meanRssiDbm = -82, .features = kWmm, .meshId = "メッシュ網",
                 .motion = Motion::Flaky, .period = 10, .uptimeMinutes = 3 * 60 + 16, .beaconTu = 200});
    // maxBssidIndicator 2 with two profiles, indexes 1 and 2, each with its own SSID. The
    // separately heard guest row's BSSID, ...02:05, is this BSSID ...02:04 plus profile index 1.
    t.push_back({.ssid = "TP-Link_5G", .bssid = {0x50, 0xC7, 0xBF, 0x01, 0x02, 0x04},
                 .band = Band::G5, .channel = 157, .widthMhz = 80, .standard = Standard::AX,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -71, .features = kWmm | kWps, .bssColor = 19,
                 .maxBssidIndicator = 2,
                 .profiles = {{.ssid = "TP-Link_Guest_5G", .index = 1}, {.ssid = "TP-Link_IoT", .index = 2}},
                 .uptimeMinutes = 26 * 1440 + 5 * 60});
    // The guest BSS of the AP above, also heard on its own: the Multiple BSSID
    // expansion must not list it twice.
    t.push_back({.ssid = "TP-Link_Guest_5G", .bssid = {0x50, 0xC7, 0xBF, 0x01, 0x02, 0x05},
                 .band = Band::G5, .channel = 157, .widthMhz = 80, .standard = Standard::AX,
                 .security = Security::Open, .meanRssiDbm = -71, .features = kWmm, .bssColor = 19,
                 .uptimeMinutes = 26 * 1440 + 5 * 60});
    // Six zero bytes as the SSID, with kZeroedSsid. The sv suffix keeps all six, where a view
    // built from a plain char pointer would stop at the first NUL.
    t.push_back({.ssid = "\0\0\0\0\0\0"sv, .bssid = {0x00, 0x04, 0x0E, 0x11, 0x22, 0x33},
                 .band = Band::G5, .channel = 56, .widthMhz = 20, .standard = Standard::N,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -81, .features = kZeroedSsid | kWmm,
                 .uptimeMinutes = 88 * 1440});
    // The Wi-Fi 7 device's 5 GHz link ...80:98, at 160 MHz on channel 104 with four streams and
    // beamforming. Its mldMac and uptime match its 2.4 GHz link.
    t.push_back({.ssid = "Nimbrela-7", .bssid = {0x00, 0x09, 0x5B, 0x70, 0x80, 0x98},
                 .band = Band::G5, .channel = 104, .widthMhz = 160, .standard = Standard::BE,
                 .security = Security::Wpa3SaeGcmp, .meanRssiDbm = -63,
                 .features = kWmm | kTwt | kMultiLink | kBssTransition | kRm | kBeamforming, .streams = 4,
                 .bssColor = 7, .mldMac = {0x02, 0x09, 0x5B, 0x70, 0x80, 0x90},
                 .uptimeMinutes = 5 * 1440 + 11 * 60 + 9});
    // A second Wi-Fi 7 device, with links on two bands: 5 GHz and a 320 MHz channel on 6 GHz.
    t.push_back({.ssid = "TP-Link_BE_7E10", .bssid = {0x50, 0xC7, 0xBF, 0x7E, 0x00, 0x10},
                 .band = Band::G5, .channel = 149, .widthMhz = 80, .standard = Standard::BE,
                 .security = Security::Wpa3SaeGcmp, .meanRssiDbm = -67,
                 .features = kWmm | kTwt | kMultiLink | kBssTransition, .streams = 2, .bssColor = 29,
                 .mldMac = {0x52, 0xC7, 0xBF, 0x7E, 0x00, 0x10}, .uptimeMinutes = 2 * 1440 + 6 * 60 + 30});
    // -87 dBm with Motion::Edge, the second weakest row after the 2.4 GHz one at -88.
    t.push_back({.ssid = "AirMac-Neighbour", .bssid = {0xF0, 0x18, 0x98, 0x11, 0x22, 0x33},
                 .band = Band::G5, .channel = 36, .widthMhz = 80, .standard = Standard::AC,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -87, .features = kWmm, .motion = Motion::Edge,
                 .uptimeMinutes = 2 * 1440});
    // Channel 140 at 20 MHz with one stream, up 77*60 = 4620 minutes.
    t.push_back({.ssid = "dlink-4455", .bssid = {0x00, 0x1C, 0xF0, 0x44, 0x55, 0x66},
                 .band = Band::G5, .channel = 140, .widthMhz = 20, .standard = Standard::AC,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -78, .features = kWmm | kWps, .streams = 1,
                 .uptimeMinutes = 77 * 60});
    // Another router with kHome, at 40 MHz on channel 120, up 4*1440 + 4*60 + 4 = 6004 minutes.
    t.push_back({.ssid = "Buffalo-A-1120", .bssid = {0x00, 0x24, 0xA5, 0x8E, 0x11, 0x20},
                 .band = Band::G5, .channel = 120, .widthMhz = 40, .standard = Standard::AC,
                 .security = Security::Wpa2Psk, .meanRssiDbm = -79, .features = kHome,
                 .uptimeMinutes = 4 * 1440 + 4 * 60 + 4});
    // --- 6 GHz ---------------------------------------------------------------
    t.push_back({.ssid = "Nimbrela-Office-6G", .bssid = {0x24, 0xDE, 0xC6, 0x11, 0x22, 0x3C},
                 .band = Band::G6, .channel = 37, .widthMhz = 80, .standard = Standard::AX,
                 .security = Security::Wpa3Sae, .meanRssiDbm = -62,
                 .features = kBssLoad | kWmm | kRm | kBssTransition | kTwt, .bssColor = 21, .stations = 4,
                 .utilisation = 25, .country = "JP", .countryFirstChannel = 1, .countryChannels = 24,
                 .powerDbm = 23, .maxBssidIndicator = 2,
                 .profiles = {{.ssid = "Nimbrela-Guest-6G", .index = 1},
                              {.ssid = "", .index = 2},
                              {.hasSsidElement = false, .index = 3}},
                 .uptimeMinutes = 12 * 1440 + 7 * 60 + 41});
    // The home router's 6 GHz radio ...CD:1C. It has kWmm only, not kHome, and Wpa3Sae security.
    t.push_back({.ssid = "Buffalo-6G-CD1C", .bssid = {0x10, 0x6F, 0x3F, 0xAB, 0xCD, 0x1C},
                 .band = Band::G6, .channel = 1, .widthMhz = 20, .standard = Standard::AX,
                 .security = Security::Wpa3Sae, .meanRssiDbm = -72, .features = kWmm, .bssColor = 5,
                 .uptimeMinutes = 41 * 1440 + 13 * 60 + 2});
    // Shares the first five octets and the uptime, 61*1440 + 8*60 = 88320 minutes, with the rows
    // ...20:30 and ...20:3C. Its security is Owe.
    t.push_back({.ssid = "OWE-Lounge", .bssid = {0x24, 0xA4, 0x3C, 0x10, 0x20, 0x38},
                 .band = Band::G6, .channel = 9, .widthMhz = 40, .standard = Standard::AX,
                 .security = Security::Owe, .meanRssiDbm = -75, .features = kWmm | kBssLoad, .bssColor = 9,
                 .stations = 1, .utilisation = 10, .uptimeMinutes = 61 * 1440 + 8 * 60});
    // The Wi-Fi 7 device's third link, ...80:9C, on 6 GHz channel 69 at 160 MHz.
    t.push_back({.ssid = "Nimbrela-7", .bssid = {0x00, 0x09, 0x5B, 0x70, 0x80, 0x9C},
                 .band = Band::G6, .channel = 69, .widthMhz = 160, .standard = Standard::BE,
                 .security = Security::Wpa3SaeGcmp, .meanRssiDbm = -69,
                 .features = kWmm | kTwt | kMultiLink | kBssTransition | kRm, .streams = 4, .bssColor = 7,
                 .mldMac = {0x02, 0x09, 0x5B, 0x70, 0x80, 0x90}, .uptimeMinutes = 5 * 1440 + 11 * 60 + 9});
    // The second Wi-Fi 7 device's 6 GHz link and the only 320 MHz row. Its mldMac and uptime match
    // its 5 GHz link ...00:10.
    t.push_back({.ssid = "TP-Link_BE_7E10", .bssid = {0x50, 0xC7, 0xBF, 0x7E, 0x00, 0x18},
                 .band = Band::G6, .channel = 165, .widthMhz = 320, .standard = Standard::BE,
                 .security = Security::Wpa3SaeGcmp, .meanRssiDbm = -71,
                 .features = kWmm | kTwt | kMultiLink | kBssTransition, .streams = 2, .bssColor = 29,
                 .mldMac = {0x52, 0xC7, 0xBF, 0x7E, 0x00, 0x10}, .uptimeMinutes = 2 * 1440 + 6 * 60 + 30});
    // Motion::WidthChange from 80 MHz to altWidthMhz 160 with period 9. bssColor is -1, as on its
    // 5 GHz twin.
    t.push_back({.ssid = "UniFi-Home-6G", .bssid = {0xFC, 0xEC, 0xDA, 0x21, 0x43, 0x6D},
                 .band = Band::G6, .channel = 101, .widthMhz = 80, .standard = Standard::AX,
                 .security = Security::Wpa3Sae, .meanRssiDbm = -77, .features = kWmm | kTwt, .bssColor = -1,
                 .motion = Motion::WidthChange, .altWidthMhz = 160, .period = 9,
                 .uptimeMinutes = 14 * 1440 + 23 * 60 + 59});
    // 160 MHz on channel 197 with bssColor 63, the highest colour in the table. It sits at -85 dBm
    // with Motion::Edge.
    t.push_back({.ssid = "カフェ・ネコ-6G", .bssid = {0x24, 0xA4, 0x3C, 0x10, 0x20, 0x3C},
                 .band = Band::G6, .channel = 197, .widthMhz = 160, .standard = Standard::AX,
                 .security = Security::Wpa3Sae, .meanRssiDbm = -85, .features = kWmm, .bssColor = 63,
                 .motion = Motion::Edge, .uptimeMinutes = 61 * 1440 + 8 * 60});
    // The 6 GHz radio ...02:0C of the device whose 5 GHz rows are ...02:04 and ...02:05. All three
    // are up 26*1440 + 5*60 = 37740 minutes, and this one is flaky with period 8.
    t.push_back({.ssid = "TP-Link_6G", .bssid = {0x50, 0xC7, 0xBF, 0x01, 0x02, 0x0C},
                 .band = Band::G6, .channel = 133, .widthMhz = 20, .standard = Standard::AX,
                 .security = Security::Wpa3Sae, .meanRssiDbm = -80, .features = kWmm, .bssColor = 1,
                 .motion = Motion::Flaky, .period = 8, .uptimeMinutes = 26 * 1440 + 5 * 60});
    // Shares the first five octets and the uptime, 88*1440 = 126720 minutes, with the zeroed-SSID
    // 5 GHz row ...22:33.
    t.push_back({.ssid = "FRITZ!Box 6G", .bssid = {0x00, 0x04, 0x0E, 0x11, 0x22, 0x3B},
                 .band = Band::G6, .channel = 53, .widthMhz = 80, .standard = Standard::AX,
                 .security = Security::Wpa3Sae, .meanRssiDbm = -78, .features = kWmm | kBssTransition,
                 .bssColor = 44, .uptimeMinutes = 88 * 1440});
    // Returned by value to initialise apTable's static, so only that first call builds it.
    return t;
}
// clang-format on

}  // namespace

// The table is built on the first call, and C++ runs that initialisation once even with concurrent
// callers. Every later call returns the same vector, whose references stay valid until program
// end.
const std::vector<ApSpec>& apTable() {
    static const std::vector<ApSpec> table = buildTable();
    return table;
}

}  // namespace nimbrela::demo
