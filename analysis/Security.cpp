/*
 * Turns RSN suite selectors and roaming flags into display text. The short security text of
 * rsnText reads only the low type byte of the first AKM and first pairwise suite, through akmName
 * and cipherName. cipherSuiteName and akmSuiteName look whole selectors up in the IEEE tables
 * through suiteName, and fall back to selectorText.
 */
#include "analysis/Security.h"

#include <cstdio>
#include <string_view>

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
    // Unknown types, and type 0, which rsnText passes when there is no AKM, read as WPA2.
    default: return "WPA2";
    }
}

// Name of a selector that no table below knows.
std::string selectorText(uint32_t selector) {
    char text[16];
    // Selector 0x0050F204 gives "00-50-F2:4"; the longest text, with a three-digit type, is 12
    // characters plus the terminator, within the 16-byte buffer.
    std::snprintf(text, sizeof text, "%02X-%02X-%02X:%u", (selector >> 24) & 0xFF, (selector >> 16) & 0xFF,
                  (selector >> 8) & 0xFF, selector & 0xFF);
    return text;
}

// Cipher suite types of the IEEE OUI, from 0.
constexpr const char* kCipherNames[] = {
    "group",    "WEP-40",   "TKIP",     "?",        "CCMP-128",     "WEP-104",      "BIP-CMAC-128",
    "no group", "GCMP-128", "GCMP-256", "CCMP-256", "BIP-GMAC-128", "BIP-GMAC-256", "BIP-CMAC-256",
};

// AKM suite types of the IEEE OUI, from 1.
constexpr const char* kAkmNames[] = {
    "802.1X",         "PSK",         "FT-802.1X",   "FT-PSK",           "802.1X-SHA256",  "PSK-SHA256",
    "TDLS",           "SAE",         "FT-SAE",      "APPeerKey",        "Suite-B",        "Suite-B 192",
    "FT-Suite-B 192", "FILS-SHA256", "FILS-SHA384", "FT-FILS-SHA256",   "FT-FILS-SHA384", "OWE",
    "FT-PSK-SHA384",  "PSK-SHA384",  "PASN",        "FT-802.1X-SHA384", "802.1X-SHA384",  "SAE-EXT-KEY",
    "FT-SAE-EXT-KEY",
};

// The name at `type - first` of a table for the IEEE OUI, else the selector as text.
template <size_t N>
std::string suiteName(uint32_t selector, const char* const (&names)[N], uint32_t first) {
    const uint32_t type = selector & 0xFF;
    // type >= first is checked before type - first, so the unsigned subtraction cannot wrap, and
    // "?" entries count as unassigned. A type-4 selector under the IEEE OUI gives kCipherNames[4],
    // "CCMP-128". For AKM, whose table starts at 1, type 8 gives kAkmNames[7], "SAE", and type 0
    // falls to selectorText.
    const bool known = selector >> 8 == kIeee80211Oui && type >= first && type - first < N &&
                       std::string_view(names[type - first]) != "?";
    return known ? names[type - first] : selectorText(selector);
}

}  // namespace

std::string cipherSuiteName(uint32_t selector) { return suiteName(selector, kCipherNames, 0); }

std::string akmSuiteName(uint32_t selector) { return suiteName(selector, kAkmNames, 1); }

const char* pmfName(Pmf pmf) {
    switch (pmf) {
    case Pmf::Required: return "required";
    case Pmf::Capable: return "capable";
    case Pmf::Off: break;
    }
    // Off, and any value outside the enumerators, reads "off".
    return "off";
}

std::string rsnText(std::span<const uint8_t> body) { return rsnText(parseRsnSuites(body)); }

std::string rsnText(const RsnSuites& suites) {
    // Only the suite type counts, whatever the OUI; no AKM reads as type 0.
    std::string text = akmName(suites.akms.empty() ? 0 : static_cast<uint8_t>(suites.akms.front() & 0xFF));
    if (!suites.pairwise.empty()) {
        text += '(';
        text += cipherName(static_cast<uint8_t>(suites.pairwise.front() & 0xFF));
        text += ')';
    }
    return text;
}

std::string securityFallback(bool wpaElementSeen, bool privacyBit) {
    if (wpaElementSeen) return "WPA";
    if (privacyBit) return "WEP";
    return "Open";
}

std::string roamLetters(const RoamingSupport& roaming) {
    std::string letters;
    if (roaming.radioMeasurement) letters += 'k';
    if (roaming.bssTransition) letters += 'v';
    if (roaming.fastTransition) letters += 'r';
    return letters.empty() ? "-" : letters;
}

}  // namespace nimbrela
