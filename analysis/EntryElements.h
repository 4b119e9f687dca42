#pragma once

// What one walk over the information elements of a BSS entry finds. Every
// field of the entry that comes from its elements (width, span, colour, rate,
// country, load, mesh, security, roaming, capability summary, the radios of a
// Multiple BSSID element) is computed from this, so each entry's elements are
// walked and each element parsed once.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wlan/Elements.h"

namespace nimbrela {

// Spans point into the walked bytes: the facts live no longer than they do.
struct EntryElements {
    bool hasIes = false;     // the entry has an IE area at all
    ElementListCheck check;  // what the walk found besides whole elements of valid lengths

    // Operation elements; where an element appears more than once, the rule is stated.
    std::optional<HtOperation> htOperation;    // the last one
    std::optional<VhtOperation> vhtOperation;  // the last one
    std::optional<HeOperation> heOperation;    // the last one
    std::optional<uint8_t> bssColorInfo;       // of the first HE Operation
    std::optional<EhtOperation> ehtOperation;       // the last one
    std::optional<MacAddress> mldAddress;           // of the first Basic Multi-Link element that names one

    // Capabilities, for the highest rate: the last of each, or whether any was sent.
    std::optional<HtCapabilities> htCapabilities;
    std::optional<VhtCapabilities> vhtCapabilities;
    bool heCapabilities = false;
    bool ehtCapabilities = false;

    std::optional<std::string> countryCode;           // of the last Country element
    std::optional<int32_t> countryMaxPowerDbm;        // of the last Country element
    std::optional<BssLoad> bssLoad;                   // the last one
    std::optional<std::string> meshId;                // the last one
    std::optional<std::span<const uint8_t>> rsnBody;  // the last RSN element
    bool wpaElement = false;                          // a WPA vendor element (00-50-F2 type 1)
    bool rmEnabled = false;                           // 802.11k
    bool bssTransition = false;                       // 802.11v
    bool mobilityDomain = false;                      // 802.11r

    std::string capabilitySummary;                              // "HT 2SS ... | WMM"
    std::vector<std::span<const uint8_t>> multipleBssidBodies;  // in element order
};

// Walks `ies` (an entry's IE area; empty when it has none) once.
EntryElements readEntryElements(std::span<const uint8_t> ies);
// The facts would point into bytes that are gone at the end of the call.
EntryElements readEntryElements(std::vector<uint8_t>&& ies) = delete;

}  // namespace nimbrela
