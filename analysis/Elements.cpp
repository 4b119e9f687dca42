/*
 * Decodes single information elements into small value types and derives widths, stream counts and
 * flags from them. Each parser first checks the element id, or the extension id, and a minimum
 * length; on a mismatch it returns nullopt or default fields, so any element can be offered to any
 * parser. Fields that lie beyond the body are left unset rather than read.
 */
#include "analysis/Elements.h"

#include "wlan/ByteReader.h"

namespace nimbrela {

int32_t HtOperation::widthMhz() const {
    // Bit 2 of the info byte is the STA channel width. It gives 40 only with a secondary offset of
    // 1 or 3, so the bit with offset 0 stays 20.
    const bool staWidthAny = (info & 0x04) != 0;
    const uint8_t offset = secondaryOffset();
    return staWidthAny && (offset == 1 || offset == 3) ? 40 : 20;
}

std::optional<HtOperation> parseHtOperation(const InfoElement& e) {
    // length <= 1 rejects bodies shorter than the two bytes read.
    if (e.id != ie::kHtOperation || e.length <= 1) return std::nullopt;
    return HtOperation{e.body[0], e.body[1]};
}

int32_t VhtOperation::widthMhz() const {
    // Without the third byte, code 1 cannot tell 80 from 160. Code 1 with centres 42 and 50
    // differs by 8 and gives 160, centres 42 and 106 give 80, and centre 1 at 0 gives 80.
    if (!center1) return 0;
    switch (channelWidth) {
        case 1: {
            if (*center1 == 0) return 80;
            const int diff = static_cast<int>(*center1) - static_cast<int>(center0);
            return diff == 8 || diff == -8 ? 160 : 80;
        }
        case 2: return 160;
        case 3: return 80;
        default: return 0;
    }
}

std::optional<VhtOperation> parseVhtOperation(const InfoElement& e) {
    if (e.id != ie::kVhtOperation || e.length <= 1) return std::nullopt;
    VhtOperation op{e.body[0], e.body[1], std::nullopt};
    if (e.length > 2) op.center1 = e.body[2];
    return op;
}

int32_t HeOperation::widthMhz() const {
    if (!sixGhzControl) return 0;
    static constexpr int32_t kWidths[4] = {20, 40, 80, 160};
    // Only the low two bits index the table, so every Control byte maps to one of the four widths.
    return kWidths[*sixGhzControl & 3];
}

std::optional<HeOperation> parseHeOperation(const InfoElement& e) {
    if (!isExtension(e, ie::kExtHeOperation)) return std::nullopt;
    HeOperation op;
    // The colour byte is read only when the body has a fifth byte.
    if (e.length > 4) op.bssColorInfo = e.body[4];
    // The 6 GHz Operation Information, when present, closes the element; its
    // Control byte is the fourth byte counted back from the last one.
    const size_t afterExtensionId = e.length - 1u;
    // For example, a 10-byte body gives afterExtensionId 9, so the Control byte is body[6].
    if (afterExtensionId >= 7) op.sixGhzControl = e.body[e.length - 4u];
    return op;
}

int32_t bssColorValue(uint8_t bssColorInfo) {
    // Bit 7 set means disabled; otherwise the low six bits are the colour, and all of them clear
    // gives 0.
    if (bssColorInfo & 0x80) return -1;
    return bssColorInfo & 0x3F;
}

int32_t HtCapabilities::streams() const {
    // The count is the highest non-zero of the four Rx MCS bytes: {0xFF, 0xFF, 0, 0} gives 2, and
    // all zero still gives 1.
    int32_t n = 1;
    for (int i = 0; i < 4; ++i) {
        if (rxMcs[i] != 0) n = i + 1;
    }
    return n;
}

std::optional<HtCapabilities> parseHtCapabilities(const InfoElement& e) {
    if (e.id != ie::kHtCapabilities) return std::nullopt;
    HtCapabilities caps;
    caps.length = e.length;
    caps.capabilityByte = e.at(0);
    for (size_t i = 0; i < 4; ++i) caps.rxMcs[i] = e.at(3 + i);
    return caps;
}

std::optional<VhtCapabilities> parseVhtCapabilities(const InfoElement& e) {
    if (e.id != ie::kVhtCapabilities) return std::nullopt;
    VhtCapabilities caps;
    caps.length = e.length;
    if (e.length > 3) caps.info = readDword(e.body, 0);
    if (e.length > 5) caps.rxMcsMap = readWord(e.body, 4);
    return caps;
}

int32_t vhtStreams(uint16_t rxMcsMap) {
    int32_t k = 0;
    for (int i = 0; i < 8; ++i) {
        // Each stream has two bits, and 3 marks it unsupported. 0xFFFA (streams 1 and 2 at 2, the
        // rest at 3) gives 2, and 0xFFFF gives 0.
        if (((rxMcsMap >> (2 * i)) & 3) != 3) k = i + 1;
    }
    return k;
}

std::optional<HeCapabilities> parseHeCapabilities(const InfoElement& e) {
    if (!isExtension(e, ie::kExtHeCapabilities)) return std::nullopt;
    HeCapabilities caps;
    if (e.length > 7) caps.phyByte0 = e.body[7];
    return caps;
}

ExtendedCapabilities parseExtendedCapabilities(const InfoElement& e) {
    ExtendedCapabilities caps;
    if (e.id != ie::kExtendedCapabilities) return caps;
    // BSS transition is bit 3 of the third byte; TWT requester and responder are bits 5 and 6 of
    // the tenth byte, read only when the element is that long.
    if (e.length >= 3) caps.bssTransition = (e.body[2] & 0x08) != 0;
    if (e.length >= 10) {
        caps.twtRequester = (e.body[9] & 0x20) != 0;
        caps.twtResponder = (e.body[9] & 0x40) != 0;
    }
    return caps;
}

std::optional<VendorElement> parseVendorElement(const InfoElement& e) {
    if (e.id != ie::kVendorSpecific || e.length < 4) return std::nullopt;
    // The first three body bytes form the OUI, most significant first, and the fourth byte is the
    // type.
    const uint32_t oui = (static_cast<uint32_t>(e.body[0]) << 16) | (static_cast<uint32_t>(e.body[1]) << 8) | e.body[2];
    return VendorElement{oui, e.body[3]};
}

std::optional<BssLoad> parseBssLoad(const InfoElement& e) {
    if (e.id != ie::kBssLoad || e.length < 3) return std::nullopt;
    // The third byte is scaled from 0..255 to a percentage with integer division: 255 gives 100
    // and 128 gives 50.
    return BssLoad{readWord(e.body, 0), e.body[2] * 100 / 255};
}

std::optional<Country> parseCountry(const InfoElement& e) {
    if (e.id != ie::kCountry || e.length < 3) return std::nullopt;
    Country country;
    country.code = ansiText(e.body, 0, 2);
    // The sixth byte is read as signed, and only when the body has it.
    if (e.length >= 6) country.maxPowerDbm = static_cast<int8_t>(e.body[5]);
    return country;
}

std::optional<std::string> parseMeshId(const InfoElement& e) {
    if (e.id != ie::kMeshId || e.length < 1) return std::nullopt;
    return ansiText(e.body, 0, e.length);
}

}  // namespace nimbrela
