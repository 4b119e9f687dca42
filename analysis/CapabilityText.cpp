/*
 * Writes one capability-summary item per parsed element into a shared string. Each function
 * appends only its own text and leaves separators to CapabilitySummary, which drops a separator
 * when nothing was appended. Translated parts go through uiText.
 */
#include "analysis/CapabilityText.h"

#include "base/UiText.h"

namespace nimbrela {

void appendHtCapabilitiesItem(const HtCapabilities& caps, std::string& out) {
    out += "HT ";
    out += std::to_string(caps.streams());
    out += "SS";
    const uint8_t c = caps.capabilityByte;
    if (c & 0x02) out += uiText("analysis", " 40MHz対応");
    const bool sgi20 = (c & 0x20) != 0;
    const bool sgi40 = (c & 0x40) != 0;
    // Both short-guard-interval bits together give one combined item rather than two.
    if (sgi20 && sgi40) out += " SGI20/SGI40";
    else if (sgi20) out += " SGI20";
    else if (sgi40) out += " SGI40";
}

void appendVhtCapabilitiesItem(const VhtCapabilities& caps, std::string& out) {
    out += "VHT";
    const uint32_t f = caps.info;
    // Bits 2 and 3 of the info word select the supported width; a value of 3 adds nothing.
    switch ((f >> 2) & 3) {
    case 0: out += " 80MHz"; break;
    case 1: out += " 160MHz"; break;
    case 2: out += " 160/80+80MHz"; break;
    default: break;
    }
    if (const int32_t k = vhtStreams(caps.rxMcsMap); k > 0) {
        out += ' ';
        out += std::to_string(k);
        out += "SS";
    }
    if (f & (1u << 11)) out += uiText("analysis", " SU-BF送");
    if (f & (1u << 12)) out += uiText("analysis", " SU-BF受");
    if (f & (1u << 19)) out += " MU-BF";
}

void appendExtendedCapabilitiesItem(const ExtendedCapabilities& caps, std::string& out) {
    // With none of the three flags nothing is appended, so no empty brackets appear.
    if (!caps.bssTransition && !caps.twtRequester && !caps.twtResponder) return;
    out += uiText("analysis", "拡張[");
    bool first = true;
    // Puts ", " before every item but the first: BSS transition plus TWT responder give
    // "拡張[BSS遷移(11v), TWT応答]" in the untranslated text.
    const auto add = [&](const char* item) {
        if (!first) out += ", ";
        out += item;
        first = false;
    };
    if (caps.bssTransition) add(uiText("analysis", "BSS遷移(11v)"));
    if (caps.twtRequester) add(uiText("analysis", "TWT要求"));
    if (caps.twtResponder) add(uiText("analysis", "TWT応答"));
    out += ']';
}

void appendVendorItem(const VendorElement& vendor, std::string& out) {
    // Only vendor elements under kMicrosoftOui give an item, and only for types 2 and 4.
    if (vendor.oui != kMicrosoftOui) return;
    if (vendor.type == 2) out += "WMM";
    else if (vendor.type == 4) out += "WPS";
}

// The first PHY capabilities byte holds the Channel Width Set from bit 1 on:
// bit 2 = 40 and 80 MHz in 5/6 GHz (what every such AP sets), bit 3 = 160 MHz,
// bit 4 = 160 and 80+80 MHz.
void appendHeCapabilitiesItem(const HeCapabilities& caps, std::string& out) {
    out += "HE(11ax)";
    // Bit 3 is tested first, so a radio that sets both bits shows only " 160MHz".
    if (caps.phyByte0 & 0x08) out += " 160MHz";
    else if (caps.phyByte0 & 0x10) out += " 80+80";
}

void appendHeOperationItem(const HeOperation& op, std::string& out) {
    const int32_t colour = bssColorValue(op.bssColorInfo);
    // A negative colour gives the disabled text, and zero gives nothing.
    if (colour < 0) {
        out += uiText("analysis", "BSS Color無効");
    } else if (colour > 0) {
        out += "BSS Color ";
        out += std::to_string(colour);
    }
}

}  // namespace nimbrela
