#pragma once

// Parsers of the information elements the analysis reads. Each takes one
// walked element and returns its fields only when the element is long enough
// for them; the text formatting of what was parsed lives elsewhere.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/IeWalker.h"
#include "wlan/ElementIds.h"

namespace nimbrela {

namespace ie = eid;

// True when `e` is an extension element (ID 255, length > 0) with this extension ID.
inline bool isExtension(const InfoElement& e, uint8_t extensionId) {
    return e.id == ie::kExtension && e.length > 0 && e.body[0] == extensionId;
}

struct HtOperation {
    uint8_t primaryChannel = 0;
    uint8_t info = 0;  // HT Operation Information byte 1
    uint8_t secondaryOffset() const { return info & 3; }
    // 40 when the STA channel width bit is set and a secondary channel lies above (1) or below (3).
    int32_t widthMhz() const;
};
// Length > 1.
std::optional<HtOperation> parseHtOperation(const InfoElement& e);

struct VhtOperation {
    uint8_t channelWidth = 0;
    uint8_t center0 = 0;
    std::optional<uint8_t> center1;  // present when length > 2
    // 0 when the element is too short to say (no center1) or the width code is unknown.
    int32_t widthMhz() const;
};
// Length > 1.
std::optional<VhtOperation> parseVhtOperation(const InfoElement& e);

struct HeOperation {
    std::optional<uint8_t> bssColorInfo;  // body byte 4, when length > 4
    std::optional<uint8_t> sixGhzControl; // 4th byte from the end, when 7+ bytes follow the extension ID
    // 20/40/80/160 from the 6 GHz control byte, 0 without one.
    int32_t widthMhz() const;
};
// Extension element 36 (any length > 0).
std::optional<HeOperation> parseHeOperation(const InfoElement& e);

// BSS colour of a BSS Color Information byte: -1 when disabled (bit 7), else bits 0-5.
int32_t bssColorValue(uint8_t bssColorInfo);

struct HtCapabilities {
    uint8_t capabilityByte = 0;
    uint8_t length = 0;
    uint8_t rxMcs[4] = {0, 0, 0, 0};  // body 3..6, 0 when outside the element
    // 1 + the highest stream whose Rx MCS byte is not 0; 1 when all are 0.
    int32_t streams() const;
};
std::optional<HtCapabilities> parseHtCapabilities(const InfoElement& e);

struct VhtCapabilities {
    uint32_t info = 0;                  // body 0..3, when length > 3
    std::optional<uint16_t> rxMcsMap;   // body 4..5, when length > 5
    uint8_t length = 0;
};
std::optional<VhtCapabilities> parseVhtCapabilities(const InfoElement& e);
// 1 + the highest of the eight 2-bit fields that is not 3 (not supported); 0 when all are 3.
int32_t vhtStreams(uint16_t rxMcsMap);

struct HeCapabilities {
    std::optional<uint8_t> phyByte0;  // body byte 7, when length > 7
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
// Length >= 4.
std::optional<VendorElement> parseVendorElement(const InfoElement& e);
constexpr uint32_t kMicrosoftOui = 0x0050F2;

struct BssLoad {
    int32_t stationCount = 0;
    int32_t utilisationPercent = 0;  // channel utilisation 0..255 scaled to 0..100, truncated
};
// Length >= 3.
std::optional<BssLoad> parseBssLoad(const InfoElement& e);

struct Country {
    std::string code;                 // two characters
    std::optional<int32_t> maxPowerDbm;  // first sub-band's power, when length >= 6
};
// Length >= 3.
std::optional<Country> parseCountry(const InfoElement& e);

// Mesh ID text (decoded as SSIDs are); empty optional for length 0.
std::optional<std::string> parseMeshId(const InfoElement& e);

}  // namespace nimbrela
