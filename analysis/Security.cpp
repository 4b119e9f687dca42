#include "analysis/Security.h"

#include "wlan/ByteReader.h"

namespace nimbrela {

namespace {

const char* cipherName(uint8_t suiteType) {
    switch (suiteType) {
    case 4: return "AES";
    case 2: return "TKIP";
    case 8: return "GCMP";
    default: return "?";
    }
}

const char* akmName(uint8_t suiteType) {
    switch (suiteType) {
    case 1:
    case 3:
    case 5: return "WPA2-802.1X";
    case 2: return "WPA2-PSK";
    case 8:
    case 9: return "WPA3-SAE";
    case 18: return "WPA3-OWE";
    default: return "WPA2";
    }
}

}  // namespace

std::string rsnText(std::span<const uint8_t> body) {
    const size_t length = body.size();
    if (length < 8) return "WPA2";

    // Version 0..1, group cipher 2..5, pairwise count 6..7, pairwise suites from 8.
    const size_t pairwiseCount = readWord(body, 6);
    std::string cipher;
    if (length >= 12 && pairwiseCount > 0) cipher = cipherName(body[11]);

    const size_t akmCountAt = 8 + 4 * pairwiseCount;
    uint8_t akmType = 0;
    if (akmCountAt + 2 <= length) {
        const size_t akmCount = readWord(body, akmCountAt);
        if (akmCountAt + 6 <= length && akmCount > 0) akmType = body[akmCountAt + 5];
    }
    std::string text = akmName(akmType);
    if (!cipher.empty()) text += "(" + cipher + ")";
    return text;
}

std::string securityFallback(bool wpaElementSeen, bool privacyBit) {
    if (wpaElementSeen) return "WPA";
    if (privacyBit) return "WEP";
    return "Open";
}

std::string roamLetters(bool rmEnabled, bool bssTransition, bool mobilityDomain) {
    std::string letters;
    if (rmEnabled) letters += 'k';
    if (bssTransition) letters += 'v';
    if (mobilityDomain) letters += 'r';
    return letters.empty() ? "-" : letters;
}

}  // namespace nimbrela
