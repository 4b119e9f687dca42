#include "analysis/SecurityClassesOf.h"

namespace nimbrela {

namespace {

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

SecurityClasses securityClassesOf(const RsnSuites* rsn, bool wpaElement, bool privacyBit) {
    SecurityClasses out;
    if (wpaElement) out.add(SecurityClass::Wpa);
    if (rsn) {
        for (const uint32_t akm : rsn->akms)
            if (akm >> 8 == kIeee80211Oui) addAkm(static_cast<uint8_t>(akm & 0xFF), out);
        if (out == SecurityClasses{} || out == SecurityClasses{SecurityClass::Wpa}) out.add(SecurityClass::Wpa2);
        return out;
    }
    if (wpaElement) return out;
    out.add(privacyBit ? SecurityClass::Wep : SecurityClass::Open);
    return out;
}

}  // namespace nimbrela
