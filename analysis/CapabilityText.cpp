#include "analysis/CapabilityText.h"

#include <span>

#include "analysis/Capabilities.h"
#include "analysis/Elements.h"

namespace nimbrela {

namespace {

std::string htItem(const HtCapabilities& caps) {
    if (caps.length <= 2) return "HT";
    std::string text = "HT " + std::to_string(caps.streams()) + "SS";
    const uint8_t c = caps.capabilityByte;
    if (c & 0x02) text += " 40MHz対応";
    const bool sgi20 = (c & 0x20) != 0;
    const bool sgi40 = (c & 0x40) != 0;
    if (sgi20 && sgi40) text += " SGI20/SGI40";
    else if (sgi20) text += " SGI20";
    else if (sgi40) text += " SGI40";
    return text;
}

std::string vhtItem(const VhtCapabilities& caps) {
    if (caps.length <= 3) return "VHT";
    const uint32_t f = caps.info;
    std::string text = "VHT";
    switch ((f >> 2) & 3) {
        case 0: text += " 80MHz"; break;
        case 1: text += " 160MHz"; break;
        case 2: text += " 160/80+80MHz"; break;
        default: break;
    }
    if (caps.rxMcsMap) {
        const int32_t k = vhtStreams(*caps.rxMcsMap);
        if (k > 0) text += " " + std::to_string(k) + "SS";
    }
    if (f & (1u << 11)) text += " SU-BF送";
    if (f & (1u << 12)) text += " SU-BF受";
    if (f & (1u << 19)) text += " MU-BF";
    return text;
}

std::string extendedItem(const ExtendedCapabilities& caps) {
    std::string items;
    const auto add = [&](const char* item) {
        if (!items.empty()) items += ", ";
        items += item;
    };
    if (caps.bssTransition) add("BSS遷移(11v)");
    if (caps.twtRequester) add("TWT要求");
    if (caps.twtResponder) add("TWT応答");
    return items.empty() ? std::string() : "拡張[" + items + "]";
}

std::string vendorItem(const VendorElement& vendor) {
    if (vendor.oui != kMicrosoftOui) return {};
    if (vendor.type == 2) return "WMM";
    if (vendor.type == 4) return "WPS";
    return {};
}

std::string heCapabilitiesItem(const HeCapabilities& caps) {
    std::string text = "HE(11ax)";
    if (caps.phyByte0) {
        if (*caps.phyByte0 & 0x08) text += " 160MHz";
        else if (*caps.phyByte0 & 0x04) text += " 80+80";
    }
    return text;
}

std::string heOperationItem(const HeOperation& op) {
    if (!op.bssColorInfo) return {};
    const int32_t colour = bssColorValue(*op.bssColorInfo);
    if (colour < 0) return "BSS Color無効";
    if (colour == 0) return {};
    return "BSS Color " + std::to_string(colour);
}

}  // namespace

std::string capabilityItem(const InfoElement& e) {
    if (const auto caps = parseHtCapabilities(e)) return htItem(*caps);
    if (const auto caps = parseVhtCapabilities(e)) return vhtItem(*caps);
    if (e.id == ie::kExtendedCapabilities) return extendedItem(parseExtendedCapabilities(e));
    if (const auto vendor = parseVendorElement(e)) return vendorItem(*vendor);
    if (const auto caps = parseHeCapabilities(e)) return heCapabilitiesItem(*caps);
    if (const auto op = parseHeOperation(e)) return heOperationItem(*op);
    if (isExtension(e, ie::kExtMultiLink)) return "MLD(Wi-Fi7)";
    return {};
}

std::string ieCapText(std::span<const uint8_t> copy, size_t base) {
    std::string text;
    walkEntryIes(copy, base, [&](const InfoElement& e) {
        const std::string item = capabilityItem(e);
        if (item.empty()) return;
        if (!text.empty()) text += " | ";
        text += item;
    });
    return text;
}

}  // namespace nimbrela
