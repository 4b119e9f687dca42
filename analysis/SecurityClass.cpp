#include "analysis/SecurityClass.h"

#include "wlan/ByteReader.h"

namespace nimbrela {

namespace {

constexpr uint8_t kIeee80211Oui[3] = {0x00, 0x0F, 0xAC};

// The classes one AKM suite of the 00-0F-AC list stands for.
void addAkm(uint8_t type, SecurityClasses& out) {
    switch (type) {
    case 1:   // 802.1X
    case 3:   // FT over 802.1X
    case 5:   // 802.1X SHA-256
    case 13:  // FT over 802.1X SHA-384
    case 22:  // FILS SHA-256
    case 23:  // FILS SHA-384
        out.add(SecurityClass::Enterprise);
        out.add(SecurityClass::Wpa2);
        break;
    case 11:  // Suite B
    case 12:  // Suite B 192-bit: WPA3-Enterprise
        out.add(SecurityClass::Enterprise);
        out.add(SecurityClass::Wpa3);
        break;
    case 2:  // PSK
    case 4:  // FT PSK
    case 6:  // PSK SHA-256
        out.add(SecurityClass::Wpa2);
        break;
    case 8:   // SAE
    case 9:   // FT SAE
    case 24:  // SAE with group-dependent hash
    case 25:  // FT SAE with group-dependent hash
        out.add(SecurityClass::Wpa3);
        break;
    case 18: out.add(SecurityClass::Open); break;  // OWE
    default: break;
    }
}

}  // namespace

SecurityClasses securityClassesOf(std::optional<std::span<const uint8_t>> rsnBody, bool wpaElement, bool privacyBit) {
    SecurityClasses out;
    if (wpaElement) out.add(SecurityClass::Wpa);
    if (rsnBody) {
        // Version 0..1, group cipher 2..5, pairwise count 6..7 and suites, AKM count and suites.
        const std::span<const uint8_t> body = *rsnBody;
        const size_t akmCountAt = body.size() >= 8 ? 8 + size_t{4} * readWord(body, 6) : body.size();
        const size_t akmCount = akmCountAt + 2 <= body.size() ? readWord(body, akmCountAt) : 0;
        for (size_t i = 0; i < akmCount; ++i) {
            const size_t at = akmCountAt + 2 + 4 * i;
            if (at + 4 > body.size()) break;
            if (body[at] == kIeee80211Oui[0] && body[at + 1] == kIeee80211Oui[1] && body[at + 2] == kIeee80211Oui[2])
                addAkm(body[at + 3], out);
        }
        if (out == SecurityClasses{} || out == SecurityClasses{SecurityClass::Wpa}) out.add(SecurityClass::Wpa2);
        return out;
    }
    if (wpaElement) return out;
    out.add(privacyBit ? SecurityClass::Wep : SecurityClass::Open);
    return out;
}

}  // namespace nimbrela
