#pragma once

// Parsers of the information elements the program reads, one per element,
// each following the element's layout in the standard. Each takes one walked
// element and returns its fields only when the element's length lies in the
// range of the length table (wlan/ElementLengths.h), so it reads every field
// that range holds without checking again; what the fields mean for a BSS
// (widths, rates, texts) is decided by the analysis.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "wlan/ElementIds.h"
#include "wlan/ElementLengths.h"
#include "wlan/IeWalker.h"
#include "wlan/MacAddress.h"

namespace nimbrela {

namespace ie = eid;

// True when `e` is an extension element (ID 255, length > 0) with this extension ID.
inline bool isExtension(const InfoElement& e, uint8_t extensionId) {
    return e.id == ie::kExtension && e.length > 0 && e.body[0] == extensionId;
}

// The primary channel and the first HT Operation Information byte.
struct HtOperation {
    uint8_t primaryChannel = 0;
    uint8_t info = 0;
    // Secondary channel offset: 1 above, 3 below, 0 none.
    uint8_t secondaryOffset() const { return info & 3; }
    bool staChannelWidthAny() const { return (info & 0x04) != 0; }
};
std::optional<HtOperation> parseHtOperation(const InfoElement& e);

struct VhtOperation {
    uint8_t channelWidth = 0;
    uint8_t center0 = 0;
    uint8_t center1 = 0;
};
std::optional<VhtOperation> parseVhtOperation(const InfoElement& e);

// HE Operation (extension 36): HE Operation Parameters (3 bytes), BSS Color
// Information (1), Basic HE-MCS And NSS Set (2), then the optional VHT
// Operation Information (3, parameters bit 14), Max Co-Hosted BSSID Indicator
// (1, bit 15) and 6 GHz Operation Information (5, bit 17), in that order.
struct HeOperation {
    struct VhtInfo {
        uint8_t channelWidth = 0;
        uint8_t centre0 = 0;
        uint8_t centre1 = 0;
    };
    struct SixGhzInfo {
        uint8_t primaryChannel = 0;
        uint8_t control = 0;  // bits 0-1: channel width 20/40/80/160+
        uint8_t centre0 = 0;
        uint8_t centre1 = 0;
        uint8_t minRate = 0;
    };
    uint32_t parameters = 0;  // 24 bits
    uint8_t bssColorInfo = 0;
    uint16_t basicMcsNss = 0;
    std::optional<VhtInfo> vhtInfo;           // each optional field only when its bit is set
    std::optional<uint8_t> maxCoHostedBssid;  // and it lies wholly inside the element
    std::optional<SixGhzInfo> sixGhz;
    std::span<const uint8_t> fields;  // every byte after the extension ID
};
std::optional<HeOperation> parseHeOperation(const InfoElement& e);

// EHT Operation (extension 106): EHT Operation Parameters (1; bit 0 = the
// operation information is there, bit 1 = it ends with a disabled subchannel
// bitmap), Basic EHT-MCS And NSS Set (4), then the EHT Operation Information:
// Control (bits 0-2: 20/40/80/160/320 MHz), CCFS0, CCFS1, bitmap (2).
struct EhtOperation {
    struct Info {
        uint8_t control = 0;
        uint8_t centre0 = 0;
        uint8_t centre1 = 0;
        std::optional<uint16_t> disabledSubchannels;
    };
    uint8_t parameters = 0;
    std::optional<Info> info;  // when its bit is set and it lies wholly inside the element
};
std::optional<EhtOperation> parseEhtOperation(const InfoElement& e);

// Basic Multi-Link (extension 107): Multi-Link Control (2; bits 0-2 the type,
// 0 = Basic), then the Common Info, which starts with its own length (1, the
// length byte included) and the AP MLD MAC address (6). The radios that send
// the same address are links of one Wi-Fi 7 device.
// The address only for a Basic element whose Common Info holds it whole.
std::optional<MacAddress> parseMultiLinkAddress(const InfoElement& e);

// BSS colour of a BSS Color Information byte: -1 when disabled (bit 7), else bits 0-5.
int32_t bssColorValue(uint8_t bssColorInfo);

struct HtCapabilities {
    uint8_t capabilityByte = 0;
    uint8_t rxMcs[4] = {0, 0, 0, 0};  // body 3..6
    // 1 + the highest stream whose Rx MCS byte is not 0; 1 when all are 0.
    int32_t streams() const;
};
std::optional<HtCapabilities> parseHtCapabilities(const InfoElement& e);

struct VhtCapabilities {
    uint32_t info = 0;      // body 0..3
    uint16_t rxMcsMap = 0;  // body 4..5
};
std::optional<VhtCapabilities> parseVhtCapabilities(const InfoElement& e);
// 1 + the highest of the eight 2-bit fields that is not 3 (not supported); 0 when all are 3.
int32_t vhtStreams(uint16_t rxMcsMap);

struct HeCapabilities {
    uint8_t phyByte0 = 0;  // body byte 7
};
std::optional<HeCapabilities> parseHeCapabilities(const InfoElement& e);

struct ExtendedCapabilities {
    bool bssTransition = false;  // capability bit 19
    bool twtRequester = false;   // bit 77
    bool twtResponder = false;   // bit 78
};
ExtendedCapabilities parseExtendedCapabilities(const InfoElement& e);

struct VendorElement {
    uint32_t oui = 0;
    uint8_t type = 0;
};
// None for an element of its OUI alone.
std::optional<VendorElement> parseVendorElement(const InfoElement& e);
constexpr uint32_t kMicrosoftOui = 0x0050F2;

struct BssLoad {
    int32_t stationCount = 0;
    int32_t utilisationPercent = 0;  // channel utilisation 0..255 scaled to 0..100, truncated
};
std::optional<BssLoad> parseBssLoad(const InfoElement& e);

struct Country {
    std::string code;                    // two characters
    int32_t maxPowerDbm = 0;  // the first triplet's power
};
std::optional<Country> parseCountry(const InfoElement& e);

// Mesh ID text (decoded as SSIDs are); none for length 0.
std::optional<std::string> parseMeshId(const InfoElement& e);

}  // namespace nimbrela
