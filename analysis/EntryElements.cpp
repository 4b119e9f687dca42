/*
 * Makes one pass over an entry's IE area: readElement switches on each element's ID, parses it and
 * stores the result in one EntryElements, and hands extension elements to readExtension. Elements
 * that have summary text also queue an item on a CapabilitySummary, whose text is taken after the
 * walk.
 */
#include "analysis/EntryElements.h"

#include "analysis/CapabilityText.h"

namespace nimbrela {

namespace {

void readExtension(const InfoElement& e, EntryElements& facts, CapabilitySummary& summary) {
    // The branches are tried in this order and only the first that matches runs, so one extension
    // element fills at most one fact.
    if (const auto caps = parseHeCapabilities(e)) {
        facts.heCapabilities = true;
        summary.add([&](std::string& out) { appendHeCapabilitiesItem(*caps, out); });
    } else if (const auto op = parseHeOperation(e)) {
        // Only an empty colour is filled, so the colour stays that of the first HE Operation that
        // carried one, while heOperation follows the last.
        if (!facts.bssColorInfo) facts.bssColorInfo = op->bssColorInfo;
        facts.heOperation = op;
        summary.add([&](std::string& out) { appendHeOperationItem(*op, out); });
    } else if (const auto op = parseEhtOperation(e)) {
        facts.ehtOperation = op;
    } else if (isExtension(e, ie::kExtEhtCapabilities)) {
        facts.ehtCapabilities = true;
        summary.add([](std::string& out) { out += kEhtCapabilitiesItem; });
    } else if (isExtension(e, ie::kExtMultiLink)) {
        // The address stays that of the first Multi-Link element whose parse gave one.
        if (!facts.mldAddress) facts.mldAddress = parseMultiLinkAddress(e);
        // (Extension 59 is the HE 6 GHz Band Capabilities that every 6 GHz Wi-Fi 6E AP sends: no item.)
        summary.add([](std::string& out) { out += kMultiLinkItem; });
    }
}

void readElement(const InfoElement& e, EntryElements& facts, CapabilitySummary& summary) {
    switch (e.id) {
    case ie::kHtOperation:
        if (const auto op = parseHtOperation(e)) facts.htOperation = op;
        break;
    case ie::kVhtOperation:
        if (const auto op = parseVhtOperation(e)) facts.vhtOperation = op;
        break;
    case ie::kHtCapabilities:
        // The summary item is added only when the element parsed; a too-short one breaks out with
        // neither fact nor item.
        if (const auto caps = parseHtCapabilities(e)) facts.htCapabilities = caps;
        else break;
        summary.add([&](std::string& out) { appendHtCapabilitiesItem(*facts.htCapabilities, out); });
        break;
    case ie::kVhtCapabilities:
        if (const auto caps = parseVhtCapabilities(e)) facts.vhtCapabilities = caps;
        else break;
        summary.add([&](std::string& out) { appendVhtCapabilitiesItem(*facts.vhtCapabilities, out); });
        break;
    case ie::kCountry:
        if (auto country = parseCountry(e)) {
            facts.countryCode = std::move(country->code);
            facts.countryMaxPowerDbm = country->maxPowerDbm;
        }
        break;
    case ie::kBssLoad:
        if (const auto load = parseBssLoad(e)) facts.bssLoad = load;
        break;
    case ie::kMeshId:
        if (auto mesh = parseMeshId(e)) facts.meshId = std::move(mesh);
        break;
    // The span points into the walked bytes; a later RSN element replaces it.
    case ie::kRsn: facts.rsnBody = e.body; break;
    case ie::kVendorSpecific:
        if (const auto vendor = parseVendorElement(e)) {
            // Every parsed vendor element adds an item; only OUI kMicrosoftOui with type 1 sets
            // the WPA flag.
            if (vendor->oui == kMicrosoftOui && vendor->type == 1) facts.wpaElement = true;
            summary.add([&](std::string& out) { appendVendorItem(*vendor, out); });
        }
        break;
    case ie::kRmEnabledCapabilities: facts.rmEnabled = true; break;
    case ie::kExtendedCapabilities: {
        // This parse never fails, so every Extended Capabilities element adds an item; once
        // bssTransition is set, a later element does not clear it.
        const ExtendedCapabilities caps = parseExtendedCapabilities(e);
        if (caps.bssTransition) facts.bssTransition = true;
        summary.add([&](std::string& out) { appendExtendedCapabilitiesItem(caps, out); });
        break;
    }
    case ie::kMobilityDomain: facts.mobilityDomain = true; break;
    case ie::kMultipleBssid: facts.multipleBssidBodies.push_back(e.body); break;
    case ie::kExtension: readExtension(e, facts, summary); break;
    default: break;
    }
}

}  // namespace

EntryElements readEntryElements(std::span<const uint8_t> ies) {
    EntryElements facts;
    facts.hasIes = !ies.empty();
    CapabilitySummary summary;
    facts.check = walkElements(ies, [&](const InfoElement& e) { readElement(e, facts, summary); });
    facts.capabilitySummary = summary.take();
    return facts;
}

}  // namespace nimbrela
