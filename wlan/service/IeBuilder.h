#pragma once

// A fluent builder of information-element bytes as an access point sends them
// in its beacons and probe responses. The demo environment, the tests and the
// benchmarks build their IEs with it, so every element has one byte layout
// (IEEE 802.11-2020 and 802.11ax/be) written in one place.
//
//   const Buffer ies = IeBuilder()
//       .ssid("lab")
//       .htCapabilities(ieb::ht::kWidth40 | ieb::ht::kSgi20, {0xFF, 0xFF})
//       .rsn(ieb::RsnParams::psk())
//       .bytes();
//
// Bodies longer than 255 bytes are cut to 255: an element cannot say more.
// Deliberately malformed input for decoder tests goes through
// rawWithLength() (a length byte that lies) and trailing().

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "wlan/ElementIds.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

// The vocabulary of the builder: element IDs, capability bits, suite types and
// the parameters of the larger elements.
namespace ieb {

// Element IDs (IEEE 802.11 table 9-92) and extension IDs.
namespace eid = ::nimbrela::eid;

// HT Capabilities Information bits (16 bits).
namespace ht {
constexpr uint16_t kLdpc = 1u << 0;
constexpr uint16_t kWidth40 = 1u << 1;  // supported channel width set: 20/40
constexpr uint16_t kGreenfield = 1u << 4;
constexpr uint16_t kSgi20 = 1u << 5;
constexpr uint16_t kSgi40 = 1u << 6;
constexpr uint16_t kTxStbc = 1u << 7;
constexpr uint16_t kRxStbc1 = 1u << 8;
// HT Operation: secondary channel offset values
constexpr uint8_t kNoSecondary = 0;
constexpr uint8_t kSecondaryAbove = 1;
constexpr uint8_t kSecondaryBelow = 3;
}  // namespace ht

// VHT Capabilities Information bits (32 bits).
namespace vht {
constexpr uint32_t kMaxMpdu11454 = 2u;
constexpr uint32_t kWidth160 = 1u << 2;          // supported channel width set 1
constexpr uint32_t kWidth160And80p80 = 2u << 2;  // supported channel width set 2
constexpr uint32_t kRxLdpc = 1u << 4;
constexpr uint32_t kSgi80 = 1u << 5;
constexpr uint32_t kSgi160 = 1u << 6;
constexpr uint32_t kTxStbc = 1u << 7;
constexpr uint32_t kSuBeamformer = 1u << 11;
constexpr uint32_t kSuBeamformee = 1u << 12;
constexpr uint32_t kMuBeamformer = 1u << 19;
constexpr uint32_t kMuBeamformee = 1u << 20;
// VHT Operation channel width values
constexpr uint8_t kOpWidth20Or40 = 0;
constexpr uint8_t kOpWidth80Plus = 1;       // 80, or 160/80+80 with CCFS1
constexpr uint8_t kOpWidth160Legacy = 2;    // deprecated 160 encoding
constexpr uint8_t kOpWidth80p80Legacy = 3;  // deprecated 80+80 encoding
}  // namespace vht

// HE PHY Capabilities, first byte: the Channel Width Set (B1..B7 of the field).
namespace he {
constexpr uint8_t kWidth40In24 = 1u << 1;
constexpr uint8_t kWidth40And80 = 1u << 2;  // 40 and 80 MHz in 5/6 GHz
constexpr uint8_t kWidth160 = 1u << 3;      // 160 MHz in 5/6 GHz
constexpr uint8_t kWidth80p80 = 1u << 4;    // 160 and 80+80 MHz in 5/6 GHz
// 6 GHz Operation Information, Control field: channel width
constexpr uint8_t k6gWidth20 = 0;
constexpr uint8_t k6gWidth40 = 1;
constexpr uint8_t k6gWidth80 = 2;
constexpr uint8_t k6gWidth160 = 3;
}  // namespace he

// Cipher and AKM suite types under the IEEE OUI 00-0F-AC (and 00-50-F2 for WPA).
namespace suite {
constexpr uint8_t kWep40 = 1;
constexpr uint8_t kTkip = 2;
constexpr uint8_t kCcmp = 4;
constexpr uint8_t kWep104 = 5;
constexpr uint8_t kBipCmac = 6;
constexpr uint8_t kGcmp = 8;
constexpr uint8_t kGcmp256 = 9;
constexpr uint8_t kAkm8021X = 1;
constexpr uint8_t kAkmPsk = 2;
constexpr uint8_t kAkmFt8021X = 3;
constexpr uint8_t kAkmFtPsk = 4;
constexpr uint8_t kAkm8021XSha256 = 5;
constexpr uint8_t kAkmPskSha256 = 6;
constexpr uint8_t kAkmSae = 8;
constexpr uint8_t kAkmFtSae = 9;
constexpr uint8_t kAkmOwe = 18;
// RSN Capabilities bits
constexpr uint16_t kMfpRequired = 1u << 6;
constexpr uint16_t kMfpCapable = 1u << 7;
}  // namespace suite

// The contents of an RSN element (or of a WPA vendor element, whose suites
// carry the OUI 00-50-F2 instead).
struct RsnParams {
    uint8_t groupCipher = suite::kCcmp;
    std::vector<uint8_t> pairwise{suite::kCcmp};
    std::vector<uint8_t> akms{suite::kAkmPsk};
    uint16_t capabilities = 0;
    // Group management cipher (BIP) appended after an empty PMKID list.
    std::optional<uint8_t> groupManagementCipher;

    static RsnParams psk();            // WPA2-Personal: CCMP, PSK
    static RsnParams sae();            // WPA3-Personal: CCMP, SAE, MFP required
    static RsnParams saeTransition();  // WPA2/WPA3 mixed: PSK listed first, then SAE
    static RsnParams owe();            // Enhanced Open
    static RsnParams enterprise();     // WPA2-Enterprise: CCMP, 802.1X
    static RsnParams enterpriseFt();   // with fast transition: 802.1X then FT-802.1X
    static RsnParams tkipPsk();        // old WPA2 with TKIP
};

// One nontransmitted BSS inside a Multiple BSSID element.
struct MbssidProfile {
    std::optional<std::vector<uint8_t>> ssid;  // no value: no SSID element in the profile
    uint8_t bssidIndex = 1;
    uint16_t capability = 0x0011;  // ESS, privacy
};

// The HE Operation element's parameters.
struct HeOperationParams {
    uint8_t bssColor = 0;  // 0..63
    bool colorDisabled = false;
    uint16_t basicMcsNss = 0xFFFC;  // 1 stream, MCS 0-7
    // 6 GHz Operation Information, only for an AP in the 6 GHz band.
    struct SixGhz {
        uint8_t primary = 1;
        uint8_t width = he::k6gWidth20;  // he::k6gWidth*
        uint8_t centre0 = 0;
        uint8_t centre1 = 0;
        uint8_t minRate = 6;
    };
    std::optional<SixGhz> sixGhz;
};

}  // namespace ieb

class IeBuilder {
public:
    // Any element: id, length = size of the body (cut to 255), the body.
    IeBuilder& raw(uint8_t id, const std::vector<uint8_t>& body);
    IeBuilder& raw(uint8_t id, std::initializer_list<uint8_t> body);
    // An element whose length byte says `length`, whatever follows: for
    // decoder tests of elements that run past their area.
    IeBuilder& rawWithLength(uint8_t id, uint8_t length, const std::vector<uint8_t>& body);
    // Bytes appended as they are (left-over bytes after the last element).
    IeBuilder& trailing(const std::vector<uint8_t>& bytes);
    // Element 255: the extension ID, then the body.
    IeBuilder& extension(uint8_t extId, const std::vector<uint8_t>& body);

    // SSID bytes as sent (UTF-8, CP932 or anything); an empty one is hidden.
    IeBuilder& ssid(std::string_view bytes);
    IeBuilder& ssid(const std::vector<uint8_t>& bytes);
    // Rates in 500 kbit/s units, bit 7 = basic rate. The first eight go into
    // Supported Rates, the rest into Extended Supported Rates.
    IeBuilder& supportedRates(const std::vector<uint8_t>& rates);
    IeBuilder& dsParameter(uint8_t channel);
    // Country code, environment ' ' (any), one sub-band triplet. The power is
    // signed: -20 dBm is sent as 0xEC.
    IeBuilder& country(std::string_view cc, uint8_t firstChannel, uint8_t channelCount, int8_t maxPowerDbm);
    IeBuilder& bssLoad(uint16_t stations, uint8_t utilisation0to255, uint16_t admissionCapacity = 0);
    // capInfo: ieb::ht::k* bits; rxMcs: the Rx MCS bitmask bytes, one per stream
    // (0xFF = MCS 0..7 of that stream), at most 10.
    IeBuilder& htCapabilities(uint16_t capInfo, const std::vector<uint8_t>& rxMcs);
    // secondaryOffset: ieb::ht::kNoSecondary, kSecondaryAbove or kSecondaryBelow.
    IeBuilder& htOperation(uint8_t primary, uint8_t secondaryOffset, bool staChannelWidthAny);
    // capInfo: ieb::vht::k* bits; streams 1..8 support MCS 0..9, the others none.
    IeBuilder& vhtCapabilities(uint32_t capInfo, int streams);
    IeBuilder& vhtOperation(uint8_t width, uint8_t centre0, uint8_t centre1);
    // widthSet: ieb::he::kWidth* bits of the PHY capabilities' Channel Width Set;
    // streams 1..8 support HE-MCS 0..11. The 160 and 80+80 MCS maps follow
    // when the width set announces them.
    IeBuilder& heCapabilities(uint8_t widthSet, int streams = 2);
    IeBuilder& heOperation(const ieb::HeOperationParams& op);
    IeBuilder& meshId(std::string_view bytes);
    // maxBssidIndicator: n, the AP's set holds up to 2^n BSSIDs.
    IeBuilder& multipleBssid(uint8_t maxBssidIndicator, const std::vector<ieb::MbssidProfile>& profiles);
    // Eight bytes, or ten when a TWT bit is set (TWT bits 77/78 live in byte 9).
    IeBuilder& extendedCapabilities(bool bssTransition, bool twtRequester, bool twtResponder);
    // Five bytes: link measurement, neighbour report, beacon reports.
    IeBuilder& rmEnabledCapabilities();
    IeBuilder& mobilityDomain(uint16_t mdid, bool ftOverDs = true);
    IeBuilder& rsn(const ieb::RsnParams& rsn);
    // Vendor Specific: OUI, type, the rest.
    IeBuilder& vendor(uint32_t oui, uint8_t type, const std::vector<uint8_t>& data = {});
    IeBuilder& wmm();                                  // WMM Parameter element (00-50-F2 type 2)
    IeBuilder& wps(std::string_view deviceName = {});  // WPS (00-50-F2 type 4), configured
    IeBuilder& wpaVendor(const ieb::RsnParams& wpa);   // WPA (00-50-F2 type 1)
    // HE 6 GHz Band Capabilities (extension 59), sent by every HE AP in 6 GHz.
    IeBuilder& he6GhzBandCapabilities();
    // Basic Multi-Link element (extension 107) with the AP MLD's MAC address.
    IeBuilder& multiLink(const std::array<uint8_t, 6>& mldMac, uint8_t linkId = 0);
    // EHT Capabilities (extension 108): streams 1..8 support EHT-MCS 0..13 at
    // every width. The 160 MHz map follows when the HE capabilities announce
    // 160 MHz (heWidth160), the 320 MHz map when width320 says 320 MHz in 6 GHz.
    IeBuilder& ehtCapabilities(bool heWidth160, bool width320, int streams = 2);
    // EHT Operation (extension 106): width 0..4 (20, 40, 80, 160, 320 MHz) and
    // the centre channels of the EHT BSS.
    IeBuilder& ehtOperation(uint8_t width, uint8_t centre0, uint8_t centre1);

    const Buffer& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    Buffer bytes_;
};

}  // namespace nimbrela
