#include "wlan/service/IeBuilder.h"

#include <algorithm>

#include "wlan/ByteAppend.h"

namespace nimbrela {

namespace {

constexpr uint32_t kOuiIeee = 0x000FAC;
constexpr uint32_t kOuiMicrosoft = 0x0050F2;
constexpr uint8_t kMaxBody = 255;

void putOui(std::vector<uint8_t>& out, uint32_t oui) {
    out.push_back(static_cast<uint8_t>(oui >> 16));
    out.push_back(static_cast<uint8_t>(oui >> 8));
    out.push_back(static_cast<uint8_t>(oui));
}

void putSuite(std::vector<uint8_t>& out, uint32_t oui, uint8_t type) {
    putOui(out, oui);
    out.push_back(type);
}

void putSuiteList(std::vector<uint8_t>& out, uint32_t oui, const std::vector<uint8_t>& types) {
    appendLe16(out, static_cast<uint16_t>(types.size()));
    for (uint8_t t : types) putSuite(out, oui, t);
}

// Two bits per stream: `supported` for streams 1..n, 3 (not supported) after.
uint16_t mcsMap(int streams, uint16_t supported) {
    uint16_t map = 0;
    for (int i = 0; i < 8; ++i) map |= static_cast<uint16_t>((i < streams ? supported : 3u) << (2 * i));
    return map;
}

}  // namespace

ieb::RsnParams ieb::RsnParams::psk() { return ieb::RsnParams{}; }

ieb::RsnParams ieb::RsnParams::sae() {
    ieb::RsnParams r;
    r.akms = {ieb::suite::kAkmSae};
    r.capabilities = ieb::suite::kMfpRequired | ieb::suite::kMfpCapable;
    r.groupManagementCipher = ieb::suite::kBipCmac;
    return r;
}

ieb::RsnParams ieb::RsnParams::saeTransition() {
    ieb::RsnParams r;
    r.akms = {ieb::suite::kAkmPsk, ieb::suite::kAkmSae};
    r.capabilities = ieb::suite::kMfpCapable;
    return r;
}

ieb::RsnParams ieb::RsnParams::owe() {
    ieb::RsnParams r;
    r.akms = {ieb::suite::kAkmOwe};
    r.capabilities = ieb::suite::kMfpRequired | ieb::suite::kMfpCapable;
    r.groupManagementCipher = ieb::suite::kBipCmac;
    return r;
}

ieb::RsnParams ieb::RsnParams::enterprise() {
    ieb::RsnParams r;
    r.akms = {ieb::suite::kAkm8021X};
    return r;
}

ieb::RsnParams ieb::RsnParams::enterpriseFt() {
    ieb::RsnParams r;
    r.akms = {ieb::suite::kAkm8021X, ieb::suite::kAkmFt8021X};
    r.capabilities = ieb::suite::kMfpCapable;
    return r;
}

ieb::RsnParams ieb::RsnParams::tkipPsk() {
    ieb::RsnParams r;
    r.groupCipher = ieb::suite::kTkip;
    r.pairwise = {ieb::suite::kTkip};
    return r;
}

IeBuilder& IeBuilder::raw(uint8_t id, const std::vector<uint8_t>& body) {
    const size_t length = std::min<size_t>(body.size(), kMaxBody);
    bytes_.push_back(id);
    bytes_.push_back(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
    return *this;
}

IeBuilder& IeBuilder::raw(uint8_t id, std::initializer_list<uint8_t> body) {
    return raw(id, std::vector<uint8_t>(body));
}

IeBuilder& IeBuilder::rawWithLength(uint8_t id, uint8_t length, const std::vector<uint8_t>& body) {
    bytes_.push_back(id);
    bytes_.push_back(length);
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    return *this;
}

IeBuilder& IeBuilder::trailing(const std::vector<uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

IeBuilder& IeBuilder::extension(uint8_t extId, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> full{extId};
    full.insert(full.end(), body.begin(), body.end());
    return raw(ieb::eid::kExtension, full);
}

IeBuilder& IeBuilder::ssid(std::string_view bytes) {
    return raw(ieb::eid::kSsid, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

IeBuilder& IeBuilder::ssid(const std::vector<uint8_t>& bytes) { return raw(ieb::eid::kSsid, bytes); }

IeBuilder& IeBuilder::supportedRates(const std::vector<uint8_t>& rates) {
    const size_t first = std::min<size_t>(rates.size(), 8);
    raw(ieb::eid::kSupportedRates,
        std::vector<uint8_t>(rates.begin(), rates.begin() + static_cast<std::ptrdiff_t>(first)));
    if (rates.size() > first) {
        raw(ieb::eid::kExtendedRates,
            std::vector<uint8_t>(rates.begin() + static_cast<std::ptrdiff_t>(first), rates.end()));
    }
    return *this;
}

IeBuilder& IeBuilder::dsParameter(uint8_t channel) { return raw(ieb::eid::kDsParameter, {channel}); }

IeBuilder& IeBuilder::country(std::string_view cc, uint8_t firstChannel, uint8_t channelCount, int8_t maxPowerDbm) {
    const uint8_t c0 = cc.size() > 0 ? static_cast<uint8_t>(cc[0]) : ' ';
    const uint8_t c1 = cc.size() > 1 ? static_cast<uint8_t>(cc[1]) : ' ';
    // Country string (2 letters + environment), one triplet: six bytes, already even.
    return raw(ieb::eid::kCountry, {c0, c1, ' ', firstChannel, channelCount, static_cast<uint8_t>(maxPowerDbm)});
}

IeBuilder& IeBuilder::bssLoad(uint16_t stations, uint8_t utilisation0to255, uint16_t admissionCapacity) {
    std::vector<uint8_t> body;
    appendLe16(body, stations);
    body.push_back(utilisation0to255);
    appendLe16(body, admissionCapacity);
    return raw(ieb::eid::kBssLoad, body);
}

IeBuilder& IeBuilder::htCapabilities(uint16_t capInfo, const std::vector<uint8_t>& rxMcs) {
    std::vector<uint8_t> body;
    appendLe16(body, capInfo);
    body.push_back(0x17);                                                             // A-MPDU: 64 KiB, 4 µs spacing
    for (size_t i = 0; i < 10; ++i) body.push_back(i < rxMcs.size() ? rxMcs[i] : 0);  // Rx MCS bitmask
    appendLe16(body, 0);                                                                   // Rx highest supported rate
    body.push_back(0x01);                                                             // Tx MCS set defined, equal to Rx
    body.insert(body.end(), 3, 0);                                                    // reserved
    appendLe16(body, 0);                                                                   // HT extended capabilities
    appendLe32(body, 0);                                                                   // transmit beamforming
    body.push_back(0);                                                                // antenna selection
    return raw(ieb::eid::kHtCapabilities, body);                                      // 26 bytes
}

IeBuilder& IeBuilder::htOperation(uint8_t primary, uint8_t secondaryOffset, bool staChannelWidthAny) {
    std::vector<uint8_t> body;
    body.push_back(primary);
    body.push_back(static_cast<uint8_t>((secondaryOffset & 3u) | (staChannelWidthAny ? 4u : 0u)));
    appendLe16(body, 0);                            // HT protection, non-greenfield present
    appendLe16(body, 0);                            // dual beacon, STBC beacon
    body.insert(body.end(), 16, 0);            // basic HT-MCS set
    return raw(ieb::eid::kHtOperation, body);  // 22 bytes
}

IeBuilder& IeBuilder::vhtCapabilities(uint32_t capInfo, int streams) {
    std::vector<uint8_t> body;
    appendLe32(body, capInfo);
    const uint16_t map = mcsMap(streams, 2);       // MCS 0..9 per supported stream
    appendLe16(body, map);                              // Rx VHT-MCS map
    appendLe16(body, 0);                                // Rx highest long-GI rate
    appendLe16(body, map);                              // Tx VHT-MCS map
    appendLe16(body, 0);                                // Tx highest long-GI rate
    return raw(ieb::eid::kVhtCapabilities, body);  // 12 bytes
}

IeBuilder& IeBuilder::vhtOperation(uint8_t width, uint8_t centre0, uint8_t centre1) {
    std::vector<uint8_t> body{width, centre0, centre1};
    appendLe16(body, 0xFFFC);                        // basic VHT-MCS: one stream, MCS 0..7
    return raw(ieb::eid::kVhtOperation, body);  // 5 bytes
}

IeBuilder& IeBuilder::heCapabilities(uint8_t widthSet, int streams) {
    // HE MAC capabilities (6): +HTC-HE, TWT responder, BSR, OM control.
    std::vector<uint8_t> body{0x05, 0x00, 0x18, 0x12, 0x00, 0x10};
    // HE PHY capabilities (11): the Channel Width Set in the first byte.
    const uint8_t phy[11] = {
        static_cast<uint8_t>(widthSet & 0xFE), 0x20, 0x0E, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    body.insert(body.end(), phy, phy + 11);
    const uint16_t map = mcsMap(streams, 2);  // HE-MCS 0..11 per supported stream
    appendLe16(body, map);                         // Rx HE-MCS map <= 80 MHz
    appendLe16(body, map);                         // Tx HE-MCS map <= 80 MHz
    if (widthSet & ieb::he::kWidth160) {
        appendLe16(body, map);  // Rx/Tx 160 MHz
        appendLe16(body, map);
    }
    if (widthSet & ieb::he::kWidth80p80) {
        appendLe16(body, map);  // Rx/Tx 80+80 MHz
        appendLe16(body, map);
    }
    return extension(ieb::eid::kExtHeCapabilities, body);
}

IeBuilder& IeBuilder::heOperation(const ieb::HeOperationParams& op) {
    // HE Operation Parameters (24 bits): default PE duration 4, TXOP duration
    // RTS threshold 1023 (disabled), bit 17 = 6 GHz Operation Information present.
    uint32_t params = 0x4u | (0x3FFu << 4);
    if (op.sixGhz) params |= 1u << 17;
    std::vector<uint8_t> body{static_cast<uint8_t>(params), static_cast<uint8_t>(params >> 8),
                              static_cast<uint8_t>(params >> 16)};
    body.push_back(static_cast<uint8_t>((op.bssColor & 0x3Fu) | (op.colorDisabled ? 0x80u : 0u)));
    appendLe16(body, op.basicMcsNss);
    if (op.sixGhz) {
        body.push_back(op.sixGhz->primary);
        body.push_back(static_cast<uint8_t>(op.sixGhz->width & 3u));  // Control: width, no dup beacon
        body.push_back(op.sixGhz->centre0);
        body.push_back(op.sixGhz->centre1);
        body.push_back(op.sixGhz->minRate);
    }
    return extension(ieb::eid::kExtHeOperation, body);
}

IeBuilder& IeBuilder::meshId(std::string_view bytes) {
    return raw(ieb::eid::kMeshId, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

IeBuilder& IeBuilder::multipleBssid(uint8_t maxBssidIndicator, const std::vector<ieb::MbssidProfile>& profiles) {
    std::vector<uint8_t> body{maxBssidIndicator};
    for (const ieb::MbssidProfile& p : profiles) {
        IeBuilder inner;
        std::vector<uint8_t> cap;
        appendLe16(cap, p.capability);
        inner.raw(ieb::eid::kNontxBssidCapability, cap);
        if (p.ssid) inner.ssid(*p.ssid);
        inner.raw(ieb::eid::kMultipleBssidIndex, {p.bssidIndex, 1, 0});  // index, DTIM period, DTIM count
        const Buffer& sub = inner.bytes();
        body.push_back(ieb::eid::kSubNontxProfile);
        body.push_back(static_cast<uint8_t>(std::min<size_t>(sub.size(), kMaxBody)));
        body.insert(body.end(), sub.begin(),
                    sub.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(sub.size(), kMaxBody)));
    }
    return raw(ieb::eid::kMultipleBssid, body);
}

IeBuilder& IeBuilder::extendedCapabilities(bool bssTransition, bool twtRequester, bool twtResponder) {
    const bool twt = twtRequester || twtResponder;
    std::vector<uint8_t> body(twt ? 10 : 8, 0);
    body[0] = 0x04;                      // bit 2: extended channel switching
    if (bssTransition) body[2] |= 0x08;  // bit 19: BSS transition
    body[7] = 0x40;                      // bit 62: operating mode notification
    if (twtRequester) body[9] |= 0x20;   // bit 77: TWT requester support
    if (twtResponder) body[9] |= 0x40;   // bit 78: TWT responder support
    return raw(ieb::eid::kExtendedCapabilities, body);
}

IeBuilder& IeBuilder::rmEnabledCapabilities() {
    // Link measurement, neighbour report, beacon passive/active/table measurement.
    return raw(ieb::eid::kRmEnabledCapabilities, {0x73, 0x00, 0x00, 0x00, 0x00});
}

IeBuilder& IeBuilder::mobilityDomain(uint16_t mdid, bool ftOverDs) {
    std::vector<uint8_t> body;
    appendLe16(body, mdid);
    body.push_back(ftOverDs ? 0x01 : 0x00);
    return raw(ieb::eid::kMobilityDomain, body);
}

IeBuilder& IeBuilder::rsn(const ieb::RsnParams& r) {
    std::vector<uint8_t> body;
    appendLe16(body, 1);  // version
    putSuite(body, kOuiIeee, r.groupCipher);
    putSuiteList(body, kOuiIeee, r.pairwise);
    putSuiteList(body, kOuiIeee, r.akms);
    appendLe16(body, r.capabilities);
    if (r.groupManagementCipher) {
        appendLe16(body, 0);  // no PMKIDs
        putSuite(body, kOuiIeee, *r.groupManagementCipher);
    }
    return raw(ieb::eid::kRsn, body);
}

IeBuilder& IeBuilder::vendor(uint32_t oui, uint8_t type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> body;
    putOui(body, oui);
    body.push_back(type);
    body.insert(body.end(), data.begin(), data.end());
    return raw(ieb::eid::kVendorSpecific, body);
}

IeBuilder& IeBuilder::wmm() {
    // WMM Parameter element: subtype 1, version 1, QoS info (U-APSD), reserved,
    // then AIFSN/ECW/TXOP records for AC_BE, AC_BK, AC_VI, AC_VO.
    return vendor(kOuiMicrosoft, 2, {0x01, 0x01, 0x80, 0x00, 0x03, 0xA4, 0x00, 0x00, 0x27, 0xA4,
                                     0x00, 0x00, 0x42, 0x43, 0x5E, 0x00, 0x62, 0x32, 0x2F, 0x00});
}

IeBuilder& IeBuilder::wps(std::string_view deviceName) {
    std::vector<uint8_t> data{0x10, 0x4A, 0x00, 0x01, 0x10,   // version 1.0
                              0x10, 0x44, 0x00, 0x01, 0x02};  // state: configured
    if (!deviceName.empty()) {
        const size_t n = std::min<size_t>(deviceName.size(), 32);
        data.insert(data.end(), {0x10, 0x11, 0x00, static_cast<uint8_t>(n)});
        data.insert(data.end(), deviceName.begin(), deviceName.begin() + static_cast<std::ptrdiff_t>(n));
    }
    data.insert(data.end(), {0x10, 0x3C, 0x00, 0x01, 0x03});  // RF bands 2.4 + 5 GHz
    return vendor(kOuiMicrosoft, 4, data);
}

IeBuilder& IeBuilder::wpaVendor(const ieb::RsnParams& wpa) {
    std::vector<uint8_t> data;
    appendLe16(data, 1);  // version
    putSuite(data, kOuiMicrosoft, wpa.groupCipher);
    putSuiteList(data, kOuiMicrosoft, wpa.pairwise);
    putSuiteList(data, kOuiMicrosoft, wpa.akms);
    return vendor(kOuiMicrosoft, 1, data);
}

IeBuilder& IeBuilder::he6GhzBandCapabilities() {
    // Min MPDU start spacing 4 µs, max A-MPDU exponent 7, max MPDU 11454,
    // SM power save disabled.
    return extension(ieb::eid::kExtHe6GhzBandCapabilities, {0xBD, 0x06});
}

IeBuilder& IeBuilder::ehtCapabilities(bool heWidth160, bool width320, int streams) {
    // EHT MAC capabilities (2): EHT OM control.
    std::vector<uint8_t> body{0x02, 0x00};
    // EHT PHY capabilities (9): bit 1 320 MHz in 6 GHz, bit 2 242-tone RU wider than 20 MHz.
    const uint8_t phy[9] = {static_cast<uint8_t>(0x04 | (width320 ? 0x02 : 0x00)), 0, 0, 0, 0, 0, 0, 0, 0};
    body.insert(body.end(), phy, phy + 9);
    // Each EHT-MCS map: Rx and Tx stream counts for MCS 0..9, 10..11 and 12..13.
    const auto nss = static_cast<uint8_t>(std::clamp(streams, 1, 8));
    const uint8_t map[3] = {static_cast<uint8_t>(nss | nss << 4), static_cast<uint8_t>(nss | nss << 4),
                            static_cast<uint8_t>(nss | nss << 4)};
    const int maps = 1 + (heWidth160 ? 1 : 0) + (width320 ? 1 : 0);  // <= 80, 160, 320 MHz
    for (int m = 0; m < maps; ++m) body.insert(body.end(), map, map + 3);
    return extension(ieb::eid::kExtEhtCapabilities, body);
}

IeBuilder& IeBuilder::ehtOperation(uint8_t width, uint8_t centre0, uint8_t centre1) {
    // Parameters: EHT Operation Information present; basic EHT-MCS: one stream
    // of MCS 0..7 for every bandwidth; then control (width), CCFS0, CCFS1.
    return extension(ieb::eid::kExtEhtOperation,
                     {0x01, 0x11, 0x11, 0x11, 0x11, static_cast<uint8_t>(width & 7u), centre0, centre1});
}

IeBuilder& IeBuilder::multiLink(const std::array<uint8_t, 6>& mldMac, uint8_t linkId) {
    // Multi-Link Control: type 0 (basic); presence bitmap: link ID info (bit 4),
    // BSS parameters change count (bit 5), MLD capabilities (bit 8).
    std::vector<uint8_t> body;
    appendLe16(body, 0x0130);
    body.push_back(11);  // common info length, itself included
    body.insert(body.end(), mldMac.begin(), mldMac.end());
    body.push_back(static_cast<uint8_t>(linkId & 0x0F));
    body.push_back(1);    // BSS parameters change count
    appendLe16(body, 0x0001);  // MLD capabilities: 2 simultaneous links
    return extension(ieb::eid::kExtMultiLink, body);
}

}  // namespace nimbrela
