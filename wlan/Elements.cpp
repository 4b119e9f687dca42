/*
 * Decodes the fields of single 802.11 elements. Each parser first checks the element's ID, or its
 * extension ID, together with its length against the length table through readable or
 * readableExtension. It then reads the fixed offsets that the element's minimum length guarantees.
 * Optional trailing fields are read only when their presence bits are set and the bytes are really
 * there. Extension parsers work on the body after the extension ID byte. HeOperation::fields is a
 * view into the element's body and is valid only while those bytes live.
 */
#include "wlan/Elements.h"

#include "wlan/ByteReader.h"

namespace nimbrela {

namespace {

// The parsers' one precondition: the element is the one they read, and its
// length lies in its range, which holds every field they read unchecked.
bool readable(const InfoElement& e, uint8_t id) { return e.id == id && lengthFits(e); }
// Here the length includes the extension ID byte, as the extension table's ranges do.
bool readableExtension(const InfoElement& e, uint8_t extensionId) {
    return isExtension(e, extensionId) && lengthFits(e);
}

}  // namespace

std::optional<HtOperation> parseHtOperation(const InfoElement& e) {
    if (!readable(e, ie::kHtOperation)) return std::nullopt;
    return HtOperation{e.body[0], e.body[1]};
}

std::optional<VhtOperation> parseVhtOperation(const InfoElement& e) {
    if (!readable(e, ie::kVhtOperation)) return std::nullopt;
    return VhtOperation{e.body[0], e.body[1], e.body[2]};
}

std::optional<HeOperation> parseHeOperation(const InfoElement& e) {
    if (!readableExtension(e, ie::kExtHeOperation)) return std::nullopt;
    HeOperation op;
    // The minimum length of 7 leaves at least 6 bytes in f, which covers the reads at offsets
    // 0..5.
    op.fields = e.body.subspan(1);
    const std::span<const uint8_t> f = op.fields;
    op.parameters = f[0] | (f[1] << 8) | (f[2] << 16);
    op.bssColorInfo = f[3];
    op.basicMcsNss = readWord(f, 4);

    constexpr uint32_t kVhtInfoPresent = 1u << 14;
    constexpr uint32_t kCoHostedBssPresent = 1u << 15;
    constexpr uint32_t kSixGhzInfoPresent = 1u << 17;
    // A present field moves `at` forward even when it is cut off, so a later field is never read
    // from an earlier field's offset. Example: bits 14 and 17 set, 14 bytes: VHT at 6..8, then 6
    // GHz at 9..13.
    size_t at = 6;
    if (op.parameters & kVhtInfoPresent) {
        if (at + 3 <= f.size()) op.vhtInfo = HeOperation::VhtInfo{f[at], f[at + 1], f[at + 2]};
        at += 3;
    }
    if (op.parameters & kCoHostedBssPresent) {
        if (at + 1 <= f.size()) op.maxCoHostedBssid = f[at];
        at += 1;
    }
    if ((op.parameters & kSixGhzInfoPresent) && at + 5 <= f.size()) {
        op.sixGhz = HeOperation::SixGhzInfo{f[at], f[at + 1], f[at + 2], f[at + 3], f[at + 4]};
    }
    return op;
}

std::optional<EhtOperation> parseEhtOperation(const InfoElement& e) {
    if (!readableExtension(e, ie::kExtEhtOperation)) return std::nullopt;
    const std::span<const uint8_t> f = e.body.subspan(1);
    EhtOperation op;
    op.parameters = f[0];
    constexpr uint8_t kInfoPresent = 0x01;
    constexpr uint8_t kBitmapPresent = 0x02;
    constexpr size_t kInfoAt = 5;  // after the parameters and the basic EHT-MCS set
    // The information needs f[5..7], so at least 8 bytes. Without it, only the parameters are
    // returned.
    if (!(op.parameters & kInfoPresent) || f.size() < kInfoAt + 3) return op;
    EhtOperation::Info info{f[kInfoAt], f[kInfoAt + 1], f[kInfoAt + 2], std::nullopt};
    // The bitmap occupies f[8..9], so it needs at least 10 bytes.
    if ((op.parameters & kBitmapPresent) && f.size() >= kInfoAt + 5)
        info.disabledSubchannels = readWord(f, kInfoAt + 3);
    op.info = info;
    return op;
}

std::optional<MacAddress> parseMultiLinkAddress(const InfoElement& e) {
    if (!readableExtension(e, ie::kExtMultiLink)) return std::nullopt;
    const std::span<const uint8_t> f = e.body.subspan(1);
    constexpr size_t kCommonInfoAt = 2;    // after the Multi-Link Control
    constexpr uint8_t kMinCommonInfo = 7;  // its length byte and the address
    // The table guarantees only 2 bytes after the ID, but the control, length byte and address
    // need 9.
    if (f.size() < kCommonInfoAt + kMinCommonInfo) return std::nullopt;
    constexpr uint8_t kTypeBasic = 0;
    if ((f[0] & 0x07) != kTypeBasic) return std::nullopt;
    const uint8_t commonInfoLength = f[kCommonInfoAt];
    // The length counts its own byte. Example: 10 in a 20-byte f passes because 2 + 10 ≤ 20, and
    // the address is read from f[3..8].
    if (commonInfoLength < kMinCommonInfo || kCommonInfoAt + commonInfoLength > f.size()) return std::nullopt;
    return readMac(f, kCommonInfoAt + 1);
}

int32_t bssColorValue(uint8_t bssColorInfo) {
    // When bit 7 is set, the colour bits are ignored.
    if (bssColorInfo & 0x80) return -1;
    return bssColorInfo & 0x3F;
}

int32_t HtCapabilities::streams() const {
    // Starting at 1 gives 1 when every byte is 0. With {0xFF, 0xFF, 0, 0}, the result is 2.
    int32_t n = 1;
    for (int i = 0; i < 4; ++i) {
        if (rxMcs[i] != 0) n = i + 1;
    }
    return n;
}

std::optional<HtCapabilities> parseHtCapabilities(const InfoElement& e) {
    if (!readable(e, ie::kHtCapabilities)) return std::nullopt;
    HtCapabilities caps;
    caps.capabilityByte = e.body[0];
    for (size_t i = 0; i < 4; ++i) caps.rxMcs[i] = e.body[3 + i];
    return caps;
}

std::optional<VhtCapabilities> parseVhtCapabilities(const InfoElement& e) {
    if (!readable(e, ie::kVhtCapabilities)) return std::nullopt;
    return VhtCapabilities{readDword(e.body, 0), readWord(e.body, 4)};
}

int32_t vhtStreams(uint16_t rxMcsMap) {
    int32_t k = 0;
    for (int i = 0; i < 8; ++i) {
        // Fields are read from the low bits upward. 0xFFFA holds 2, 2, then 3s, which gives 2.
        if (((rxMcsMap >> (2 * i)) & 3) != 3) k = i + 1;
    }
    return k;
}

std::optional<HeCapabilities> parseHeCapabilities(const InfoElement& e) {
    if (!readableExtension(e, ie::kExtHeCapabilities)) return std::nullopt;
    // Body byte 0 is the extension ID and bytes 1..6 are the MAC capabilities, so byte 7 is the
    // first PHY byte.
    return HeCapabilities{e.body[7]};
}

ExtendedCapabilities parseExtendedCapabilities(const InfoElement& e) {
    ExtendedCapabilities caps;
    if (!readable(e, ie::kExtendedCapabilities)) return caps;
    // Capability bit n is bit n % 8 of byte n / 8. Bit 19 is 0x08 of byte 2, and bits 77 and 78
    // are 0x20 and 0x40 of byte 9. An unreadable element yields all false rather than nullopt.
    if (e.length >= 3) caps.bssTransition = (e.body[2] & 0x08) != 0;
    if (e.length >= 10) {
        caps.twtRequester = (e.body[9] & 0x20) != 0;
        caps.twtResponder = (e.body[9] & 0x40) != 0;
    }
    return caps;
}

std::optional<VendorElement> parseVendorElement(const InfoElement& e) {
    constexpr size_t kTypeAt = 3;  // after the OUI
    // The table's minimum of 3 holds only the OUI, so the type byte needs length 4 or more.
    if (!readable(e, ie::kVendorSpecific) || e.length <= kTypeAt) return std::nullopt;
    // The OUI is read big-endian: 00 50 F2 gives 0x0050F2.
    const uint32_t oui = (static_cast<uint32_t>(e.body[0]) << 16) | (static_cast<uint32_t>(e.body[1]) << 8) | e.body[2];
    return VendorElement{oui, e.body[kTypeAt]};
}

std::optional<BssLoad> parseBssLoad(const InfoElement& e) {
    if (!readable(e, ie::kBssLoad)) return std::nullopt;
    // body[2] is promoted to int before the multiply, so 255 * 100 fits. For example, 128 gives
    // 12800 / 255 = 50.
    return BssLoad{readWord(e.body, 0), e.body[2] * 100 / 255};
}

std::optional<Country> parseCountry(const InfoElement& e) {
    if (!readable(e, ie::kCountry)) return std::nullopt;
    // Bytes 3..5 form the first triplet, and its power is byte 5. The signed cast turns 128..255
    // into negative dBm.
    return Country{ansiText(e.body, 0, 2), static_cast<int8_t>(e.body[5])};
}

std::optional<std::string> parseMeshId(const InfoElement& e) {
    // The table allows length 0, but an empty Mesh ID is rejected here.
    if (!readable(e, ie::kMeshId) || e.length == 0) return std::nullopt;
    return ansiText(e.body, 0, e.length);
}

}  // namespace nimbrela
